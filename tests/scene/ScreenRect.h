// Where a world box lands on the screen, for tests that check what covers what: the pixel rectangle
// (origin bottom left) that bounds the projections of its eight corners.
#pragma once

#include "engine/Camera.h"
#include "engine/Physics.h"
#include "engine/ui/RectTransform.h"

#include <limits>

namespace orrivex::scene::test {

inline engine::ui::Rect ScreenRect(const engine::Camera& camera, engine::Vec3 lo3, engine::Vec3 hi3) {
    using engine::Vec2;
    using engine::Vec3;
    Vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner(i & 1 ? hi3.x : lo3.x, i & 2 ? hi3.y : lo3.y, i & 4 ? hi3.z : lo3.z);
        const Vec3 p = camera.WorldToScreenPoint(corner);
        lo = glm::min(lo, Vec2(p.x, p.y));
        hi = glm::max(hi, Vec2(p.x, p.y));
    }
    return engine::ui::Rect::MinMax(lo, hi);
}

inline engine::ui::Rect ScreenRect(const engine::Camera& camera, const engine::Collider& box) {
    engine::Vec3 lo, hi;
    box.Bounds(lo, hi);
    return ScreenRect(camera, lo, hi);
}

} // namespace orrivex::scene::test
