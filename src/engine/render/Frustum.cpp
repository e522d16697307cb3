/*
 * Extracts six clip planes from a matrix and tests spheres against them.
 */
#include "engine/render/Frustum.h"

namespace orrivex::engine {

Frustum Frustum::FromMatrix(const Mat4& m) {
    // Rows of the matrix combined: left, right, bottom, top, near, far.
    const Vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const Vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    Frustum f;
    f.planes[0] = row3 + row0;
    f.planes[1] = row3 - row0;
    f.planes[2] = row3 + row1;
    f.planes[3] = row3 - row1;
    f.planes[4] = row3 + row2;
    f.planes[5] = row3 - row2;
    for (Vec4& p : f.planes) {
        // Unit normals make the plane value a true distance, comparable with a radius; a zero
        // normal is left undivided.
        float len = glm::length(Vec3(p));
        if (len > 0.0f) p /= len;
    }
    return f;
}

bool Frustum::IntersectsSphere(const Vec3& c, float r) const {
    // A sphere outside near a corner can still pass, as no single plane rejects it.
    for (const Vec4& p : planes)
        if (glm::dot(Vec3(p), c) + p.w < -r) return false;
    return true;
}

} // namespace orrivex::engine
