// Walks every active canvas in drawing order: canvases by sorting order (nested canvases that override
// sorting as layers of their own), elements in hierarchy order. On the way it writes each element's
// layout into its Transform and gathers what the branch above an element says about it: the group
// opacity, whether the pointer may hit it, and the clip rectangle of masks above it. Drawing uses the
// list front to back; hit tests walk it back to front.
#pragma once

#include "engine/ui/UiDrawList.h"

#include <vector>

namespace orrivex::engine {
class Scene;
struct Screen;
} // namespace orrivex::engine

namespace orrivex::engine::ui {

class Graphic;
class RectTransform;

struct UiElement {
    Graphic* graphic = nullptr;
    RectTransform* rect = nullptr;
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    UiClipRect clip;
    int sortOrder = 0;
};

class UiTraversal {
public:
    static std::vector<UiElement> Collect(Scene& scene, const Screen& screen);
    // The same list for hit tests, holding only the graphics that take the pointer, walked again only
    // when something the walk reads may have changed: a branch holding such graphics or a canvas
    // (Component::HitTestVersion), and the settings of the canvases it met and of the groups and masks
    // above its elements, which are compared one by one. The pointer tests of one frame and of the
    // frames while nothing on screen changes share one walk. The elements' layout is written into
    // their Transforms as it changes, so a kept walk hits the same elements a new one would. Opacity
    // does not decide hits, so the elements' `alpha` here may be older than the groups' (fading
    // numbers would otherwise walk again every frame): draw from Collect.
    static const std::vector<UiElement>& CollectForHitTests(Scene& scene, const Screen& screen);
};

} // namespace orrivex::engine::ui
