// The sun's view for its shadow map: an orthographic box along the light's direction that holds
// the part of the camera's view within the shadow distance. The box is a sphere's cube, so it does
// not change size as the camera turns, and its centre moves in whole shadow-map texels, so shadow
// edges stay put instead of crawling while the camera moves.
#pragma once

#include "engine/MathTypes.h"

namespace orrivex::engine {

struct ShadowFrustum {
    Mat4 view{1.0f};
    Mat4 projection{1.0f};
    Mat4 viewProjection{1.0f};
    float texelWorldSize = 0.0f;

    // `cameraCorners` are the 8 corners of the camera's view cut off at the shadow distance;
    // `casterReach` is how far behind that volume (towards the light) casters still count.
    static ShadowFrustum Fit(const Vec3 (&cameraCorners)[8], const Vec3& lightDirection, int mapSize,
                             float casterReach = 100.0f);
    // The corners of a perspective view from `nearDistance` to `farDistance`.
    static void ViewCorners(const Mat4& cameraToWorld, float verticalFovDegrees, float aspect, float nearDistance,
                            float farDistance, Vec3 (&out)[8]);
};

} // namespace orrivex::engine
