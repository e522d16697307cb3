/*
 * Checks the light's view volume that ShadowFrustum fits around a camera's view. ViewCorners gives
 * eight world-space corners, Fit turns them and the light direction into a matrix, and the tests
 * project points through it. One test asks that the view and tall casters fit in the map, the
 * other that a fixed world point does not slide across texels as the camera moves.
 */
#include "engine/render/ShadowFrustum.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace orrivex::engine {
namespace {

Vec3 Project(const ShadowFrustum& s, const Vec3& p) {
    Vec4 c = s.viewProjection * Vec4(p, 1.0f);
    return Vec3(c) / c.w;
}

Mat4 CameraAt(const Vec3& position) {
    Mat4 m = glm::mat4_cast(math::Euler({30, 0, 0}));
    // GLM matrices are column-major, so column 3 is the translation.
    m[3] = Vec4(position, 1.0f);
    return m;
}

// The direction the light travels, so subtracting it from a point moves towards the sun.
const Vec3 SunDirection = glm::normalize(Vec3(0.4f, -1.0f, 0.6f));

TEST(ShadowFrustumTest, HoldsTheCameraViewAndCastersTowardsTheLight) {
    Vec3 corners[8];
    ShadowFrustum::ViewCorners(CameraAt({0, 10, -20}), 60.0f, 0.5625f, 0.3f, 60.0f, corners);
    ShadowFrustum s = ShadowFrustum::Fit(corners, SunDirection, 2048, 50.0f);
    for (const Vec3& c : corners) {
        Vec3 p = Project(s, c);
        EXPECT_LE(std::abs(p.x), 1.0f);
        EXPECT_LE(std::abs(p.y), 1.0f);
        EXPECT_LE(std::abs(p.z), 1.0f);
    }
    // 45 units up-sun stays within the 50 passed to Fit above.
    Vec3 tower = Project(s, corners[4] - SunDirection * 45.0f);
    EXPECT_GE(tower.z, -1.0f) << "a tall caster up-sun of the view still lands in the map";
    EXPECT_LT(tower.z, Project(s, corners[4]).z) << "nearer the light is smaller depth";
}

TEST(ShadowFrustumTest, WorldPointsKeepTheirPlaceOnTheTexelGridAsTheCameraMoves) {
    const int mapSize = 1024;
    const Vec3 post(3.3f, 0.0f, 12.7f);
    float firstX = -1, firstY = -1;
    for (int step = 0; step < 5; ++step) {
        Vec3 corners[8];
        ShadowFrustum::ViewCorners(CameraAt({0.037f * float(step), 10, -20 + 0.051f * float(step)}), 60.0f, 0.5625f,
                                   0.3f, 60.0f, corners);
        ShadowFrustum s = ShadowFrustum::Fit(corners, SunDirection, mapSize);
        Vec3 p = Project(s, post);
        // Maps -1..1 to 0..1024 texels. Only the fraction is compared: the map may shift by whole
        // texels between steps, but a changing fraction would make shadow edges shimmer.
        float tx = (p.x * 0.5f + 0.5f) * float(mapSize), ty = (p.y * 0.5f + 0.5f) * float(mapSize);
        float fx = tx - std::floor(tx), fy = ty - std::floor(ty);
        if (step == 0) {
            firstX = fx;
            firstY = fy;
        }
        EXPECT_NEAR(fx, firstX, 0.02f) << "step " << step;
        EXPECT_NEAR(fy, firstY, 0.02f) << "step " << step;
    }
}

} // namespace
} // namespace orrivex::engine
