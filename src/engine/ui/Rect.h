// An axis-aligned rectangle: the corner with the smallest coordinates and a size. Used for element
// rectangles in their own space and for screen rectangles in pixels (origin bottom left).
#pragma once

#include "engine/MathTypes.h"

#include <algorithm>

namespace orrivex::engine::ui {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    static Rect MinMax(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    // Edges count as inside, so neighbouring elements share their border.
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    // The overlap, with a zero size when there is none.
    Rect Intersect(const Rect& o) const {
        Vec2 lo = glm::max(min(), o.min());
        Vec2 hi = glm::max(lo, glm::min(max(), o.max()));
        return MinMax(lo, hi);
    }
    bool operator==(const Rect&) const = default;
};

} // namespace orrivex::engine::ui
