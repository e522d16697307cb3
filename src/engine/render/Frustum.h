// The six planes of a view volume, taken from a view-projection matrix (GL clip space), for cheap
// sphere tests that keep off-screen objects out of a frame.
#pragma once

#include "engine/MathTypes.h"

namespace orrivex::engine {

struct Frustum {
    Vec4 planes[6]; // inside where dot(xyz, p) + w >= 0; normalised

    static Frustum FromMatrix(const Mat4& viewProjection);
    bool IntersectsSphere(const Vec3& center, float radius) const;
};

} // namespace orrivex::engine
