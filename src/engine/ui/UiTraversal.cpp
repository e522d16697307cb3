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

using Role = Component::InterfaceRole;

// Calls `f` with each live component of one role, in component order.
template <class T, class F>
void EachOfRole(const GameObject& obj, Role role, F&& f) {
    for (const auto& c : obj.components())
        if (c->interfaceRole() == role && !c->IsPendingDestroy()) f(*static_cast<T*>(c.get()));
}

// The settings a walk read from public fields, which no version counts.
struct Seen {
    struct Group {
        CanvasGroup* group;
        bool blocks, ignoreParent;
    };
    struct Sorting {
        Canvas* canvas;
        int order;
        bool overrides;
    };
    struct Mask {
        RectTransform* rect;
        Rect world;
    };
    std::vector<Group> groups;
    std::vector<Sorting> canvases;
    std::vector<Mask> masks;

    void Clear() {
        groups.clear();
        canvases.clear();
        masks.clear();
    }
    bool Unchanged() const {
        for (const Group& g : groups)
            if (g.group->blocksRaycasts != g.blocks || g.group->ignoreParentGroups != g.ignoreParent) return false;
        for (const Sorting& c : canvases)
            if (c.canvas->sortingOrder != c.order || c.canvas->overrideSorting != c.overrides) return false;
        for (const Mask& m : masks)
            if (m.rect->WorldRect() != m.world) return false;
        return true;
    }
};

class Walker {
public:
    std::vector<Layer> layers;
    Seen* seen = nullptr;

    // `parentRect` is the parent element's rectangle when the parent is an element; each element's
    // size depends on all its ancestors', so handing it down keeps the walk linear in the tree.
    // Elements added to any layer so far.
    size_t added = 0;

    void Walk(GameObject& obj, BranchState state, size_t layer, bool layerRoot, const Rect* parentRect) {
        if (!obj.activeSelf()) return;
        // A hit test's walk keeps the groups and masks it met only where the pointer can hit something
        // below them: the rest may come and go without telling it.
        const size_t groupsBefore = seen ? seen->groups.size() : 0, masksBefore = seen ? seen->masks.size() : 0;
        const size_t addedBefore = added, layersBefore = layers.size();
        // One look at the object's components by the role each names (no type queries), then the
        // groups, masks and pictures in component order.
        Canvas* canvas = nullptr;
        RectTransform* rt = nullptr;
        bool groups = false, masks = false, graphics = false;
        for (const auto& c : obj.components()) {
            if (c->IsPendingDestroy()) continue;
            switch (c->interfaceRole()) {
            case Role::Canvas:
                if (!canvas) canvas = static_cast<Canvas*>(c.get());
                break;
            case Role::RectTransform:
                if (!rt) rt = static_cast<RectTransform*>(c.get());
                break;
            case Role::CanvasGroup: groups = true; break;
            case Role::RectMask: masks = true; break;
            case Role::Graphic: graphics = true; break;
            case Role::None: break;
            }
        }
        if (canvas) {
            if (!canvas->enabled()) return;
            if (seen) seen->canvases.push_back({canvas, canvas->sortingOrder, canvas->overrideSorting});
            if (!layerRoot && canvas->overrideSorting) {
                layers.push_back(Layer{canvas, canvas->sortingOrder, state, {}});
                return;
            }
        }
        Rect own;
        const Rect* ownRect = nullptr;
        if (rt) {
            if (parentRect) {
                rt->ApplyLayoutIn(*parentRect);
                own = rt->RectIn(*parentRect);
            } else {
                rt->ApplyLayout();
                own = rt->rect();
            }
            ownRect = &own;
        }
        if (groups)
            EachOfRole<CanvasGroup>(obj, Role::CanvasGroup, [&](CanvasGroup& g) {
                if (!g.enabled()) return;
                if (seen) seen->groups.push_back({&g, g.blocksRaycasts, g.ignoreParentGroups});
                if (g.ignoreParentGroups) {
                    state.alpha = g.alpha;
                    state.blocks = g.blocksRaycasts;
                } else {
                    state.alpha *= g.alpha;
                    state.blocks = state.blocks && g.blocksRaycasts;
                }
            });
        if (rt && masks)
            EachOfRole<RectMask>(obj, Role::RectMask, [&](RectMask& m) {
                if (!m.enabled()) return;
                const Rect world = rt->WorldRect();
                if (seen) seen->masks.push_back({rt, world});
                state.clip = Clip(state.clip, world);
            });
        if (rt && graphics)
            EachOfRole<Graphic>(obj, Role::Graphic, [&](Graphic& g) {
                // Hit tests leave out the graphics that take no clicks, which tell them nothing.
                if (g.enabled() && (!seen || g.raycastTarget)) {
                    layers[layer].elements.push_back(
                        UiElement{&g, rt, state.alpha, state.blocks, state.clip, layers[layer].order});
                    ++added;
                    if (seen) g.raycastTarget.Listed();
                }
            });
        // Children by index: a hook cannot run here, but the list must not be held across the walk.
        const Transform& t = obj.transform();
        for (int i = 0; i < t.childCount(); ++i) Walk(t.GetChild(i)->gameObject(), state, layer, false, ownRect);
        if (seen && added == addedBefore && layers.size() == layersBefore) {
            seen->groups.resize(groupsBefore);
            seen->masks.resize(masksBefore);
        }
    }
};

} // namespace

namespace {

std::vector<UiElement> Walk(Scene& scene, const Screen& screen, Seen* seen) {
    Walker walker;
    walker.seen = seen;
    for (Canvas* c : Canvas::Enabled(scene))
        if (c->isRootCanvas()) {
            c->ApplyScreen(screen);
            walker.layers.push_back(Layer{c, c->sortingOrder, BranchState{}, {}});
        }
    // Layers found on the way are appended and walked in turn.
    for (size_t i = 0; i < walker.layers.size(); ++i)
        walker.Walk(walker.layers[i].canvas->gameObject(), walker.layers[i].state, i, true, nullptr);

    std::vector<size_t> order(walker.layers.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return walker.layers[a].order < walker.layers[b].order; });
    std::vector<UiElement> out;
    for (size_t i : order) out.insert(out.end(), walker.layers[i].elements.begin(), walker.layers[i].elements.end());
    return out;
}

} // namespace

std::vector<UiElement> UiTraversal::Collect(Scene& scene, const Screen& screen) { return Walk(scene, screen, nullptr); }

const std::vector<UiElement>& UiTraversal::CollectForHitTests(Scene& scene, const Screen& screen) {
    struct Kept {
        Scene* scene = nullptr;
        Screen screen;
        uint64_t version = 0;
        Seen seen;
        std::vector<UiElement> elements;
    };
    static Kept kept;
    // Top canvases follow the screen first, as in a full walk; a change of their size grows the
    // rectangle version.
    Canvas::ApplyScreenToRoots(scene, screen);
    const uint64_t version = Component::HitTestVersion();
    if (kept.scene == &scene && kept.version == version && kept.screen.width == screen.width &&
        kept.screen.height == screen.height && kept.screen.dpi == screen.dpi && kept.seen.Unchanged())
        return kept.elements;
    kept.seen.Clear();
    HitFlag::NewWalk();
    kept.elements = Walk(scene, screen, &kept.seen);
    kept.scene = &scene;
    kept.screen = screen;
    kept.version = version;
    return kept.elements;
}

} // namespace orrivex::engine::ui
