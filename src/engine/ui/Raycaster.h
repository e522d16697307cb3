// Which interface elements lie under a screen point, topmost first. An element counts when it is a
// raycast target, no group above it lets the pointer through, the point is inside its rectangle (and
// inside the clip of any mask above it), and the element itself accepts the point.
#pragma once

#include "engine/ui/UiTraversal.h"

#include <string>
#include <vector>

namespace orrivex::engine {
class GameObject;
}

namespace orrivex::engine::ui {

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    std::string name;
    int sortOrder = 0;
    Vec2 screenPosition{0.0f};
};

class Raycaster {
public:
    static std::vector<RaycastResult> RaycastAll(Scene& scene, const Screen& screen, Vec2 screenPoint);
    static std::vector<RaycastResult> RaycastAll(const std::vector<UiElement>& elements, Vec2 screenPoint);
    // The topmost element's graphic under the point (the first of RaycastAll), or null; no list made.
    static Graphic* TopHit(Scene& scene, const Screen& screen, Vec2 screenPoint);
    static Graphic* TopHit(const std::vector<UiElement>& elements, Vec2 screenPoint);
};

} // namespace orrivex::engine::ui
