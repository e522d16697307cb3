#include "engine/ui/UiTraversal.h"

#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace orrivex::engine::ui {

namespace {

struct BranchState {
    float alpha = 1.0f;
    bool blocks = true;
    UiClipRect clip;
};

struct Layer {
    Canvas* canvas;
    int order;
    BranchState state;
    std::vector<UiElement> elements;
};

UiClipRect Clip(const UiClipRect& outer, const Rect& r) {
    Rect inner = r;
    if (outer.enabled) inner = inner.Intersect(Rect{outer.x, outer.y, outer.width, outer.height});
    return UiClipRect{true, inner.x, inner.y, inner.width, inner.height};
}

class Walker {
public:
    std::vector<Layer> layers;

    void Walk(GameObject& obj, BranchState state, size_t layer, bool layerRoot) {
        if (!obj.activeSelf()) return;
        if (Canvas* c = obj.GetComponent<Canvas>()) {
            if (!c->enabled()) return;
            if (!layerRoot && c->overrideSorting) {
                layers.push_back(Layer{c, c->sortingOrder, state, {}});
                return;
            }
        }
        RectTransform* rt = RectTransform::Of(obj);
        if (rt) rt->ApplyLayout();
        for (CanvasGroup* g : obj.GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (g->ignoreParentGroups) {
                state.alpha = g->alpha;
                state.blocks = g->blocksRaycasts;
            } else {
                state.alpha *= g->alpha;
                state.blocks = state.blocks && g->blocksRaycasts;
            }
        }
        if (rt)
            for (RectMask* m : obj.GetComponents<RectMask>())
                if (m->enabled()) state.clip = Clip(state.clip, rt->WorldRect());
        if (rt)
            for (Graphic* g : obj.GetComponents<Graphic>())
                if (g->enabled())
                    layers[layer].elements.push_back(
                        UiElement{g, rt, state.alpha, state.blocks, state.clip, layers[layer].order});
        // Children by index: a hook cannot run here, but the list must not be held across the walk.
        const Transform& t = obj.transform();
        for (int i = 0; i < t.childCount(); ++i) Walk(t.GetChild(i)->gameObject(), state, layer, false);
    }
};

} // namespace

std::vector<UiElement> UiTraversal::Collect(Scene& scene, const Screen& screen) {
    Walker walker;
    for (Canvas* c : Canvas::Enabled(scene))
        if (c->isRootCanvas()) {
            c->ApplyScreen(screen);
            walker.layers.push_back(Layer{c, c->sortingOrder, BranchState{}, {}});
        }
    // Layers found on the way are appended and walked in turn.
    for (size_t i = 0; i < walker.layers.size(); ++i)
        walker.Walk(walker.layers[i].canvas->gameObject(), walker.layers[i].state, i, true);

    std::vector<size_t> order(walker.layers.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return walker.layers[a].order < walker.layers[b].order; });
    std::vector<UiElement> out;
    for (size_t i : order)
        out.insert(out.end(), walker.layers[i].elements.begin(), walker.layers[i].elements.end());
    return out;
}

} // namespace orrivex::engine::ui
