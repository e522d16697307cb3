/*
 * Makes the eight corners of a camera slice, wraps a sphere around them, snaps its centre to
 * shadow-map texels and builds the light's matrices from the result.
 */
#include "engine/render/ShadowFrustum.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace orrivex::engine {

void ShadowFrustum::ViewCorners(const Mat4& cameraToWorld, float fov, float aspect, float n, float f, Vec3 (&out)[8]) {
    const float t = std::tan(glm::radians(fov) * 0.5f);
    int k = 0;
    for (float d : {n, f})
        for (float sy : {-1.0f, 1.0f})
            for (float sx : {-1.0f, 1.0f})
                out[k++] = Vec3(cameraToWorld * Vec4(sx * d * t * aspect, sy * d * t, d, 1.0f));
}

ShadowFrustum ShadowFrustum::Fit(const Vec3 (&corners)[8], const Vec3& lightDirection, int mapSize, float casterReach) {
    Vec3 centre(0.0f);
    for (const Vec3& c : corners) centre += c;
    centre /= 8.0f;
    float radius = 0.0f;
    for (const Vec3& c : corners) radius = std::max(radius, glm::length(c - centre));
    // Rounding up absorbs small float differences between frames, which would otherwise change the
    // texel size and shift the grid.
    radius = std::ceil(radius);

    const Vec3 dir = glm::normalize(lightDirection);
    // With a nearly vertical light, Y would be almost parallel to the view direction and lookAt
    // would degenerate.
    const Vec3 up = std::abs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    // Snap the centre to the texel grid of the light's own axes.
    ShadowFrustum s;
    s.texelWorldSize = 2.0f * radius / float(std::max(mapSize, 1));
    Mat4 axes = glm::lookAtLH(Vec3(0.0f), dir, up);
    Vec3 local = Vec3(axes * Vec4(centre, 1.0f));
    local.x = std::floor(local.x / s.texelWorldSize) * s.texelWorldSize;
    local.y = std::floor(local.y / s.texelWorldSize) * s.texelWorldSize;
    centre = Vec3(glm::inverse(axes) * Vec4(local, 1.0f));

    // With radius 42 and reach 100 the eye stands 142 back, and the far plane at 184 just touches
    // the sphere's far side.
    const Vec3 eye = centre - dir * (radius + casterReach);
    s.view = glm::lookAtLH(eye, centre, up);
    s.projection = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.0f, 2.0f * radius + casterReach);
    s.viewProjection = s.projection * s.view;
    return s;
}

} // namespace orrivex::engine
