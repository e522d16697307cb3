#include "engine/render/StillWorldCache.h"

#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace orrivex::engine {
namespace {

constexpr int W = 200, H = 200;

// The sun straight above, an orthographic view of 20 by 20 units; the camera above and behind.
const Mat4 Sun =
    glm::ortho(-10.0f, 10.0f, -10.0f, 10.0f, -20.0f, 20.0f) * glm::lookAt(Vec3(0, 10, 0), Vec3(0, 0, 0), Vec3(0, 0, 1));
const Mat4 Eye = glm::perspective(glm::radians(60.0f), 1.0f, 0.5f, 100.0f) *
                 glm::lookAt(Vec3(0, 20, -12), Vec3(0, 0, 0), Vec3(0, 1, 0));

struct Pixel {
    int x, y;
};
Pixel ScreenOf(Vec3 world) {
    const Vec4 c = Eye * Vec4(world, 1.0f);
    return {int((c.x / c.w * 0.5f + 0.5f) * W), int((c.y / c.w * 0.5f + 0.5f) * H)};
}
bool Contains(const ScreenRect& r, Pixel p) { return p.x >= r.x0 && p.x < r.x1 && p.y >= r.y0 && p.y < r.y1; }

TEST(StillWorldCacheTest, ACastersShadowIsBoundedToWhereItCanFallOnAReceiver) {
    auto box = MeshBuilder().Box({1, 1, 1}).Build();
    auto ground = MeshBuilder().Plane({40, 40}).Build();
    MeshRenderer casterRenderer, receiverRenderer;
    auto at = [](Vec3 p) { return glm::translate(Mat4(1.0f), p); };
    const DrawItem floor{&receiverRenderer, ground.get(), nullptr, at({0, 0, 0}), 0.0f};
    const DrawItem crate{&receiverRenderer, box.get(), nullptr, at({6, 0.5f, 6}), 0.0f};
    struct Case {
        const char* what;
        Vec3 caster;
        const DrawItem* receiver;
        bool falls;
        Vec3 under; // a point of the receiver in the shadow, when it falls
    } cases[] = {
        {"above the ground", {0, 3, 0}, &floor, true, {0, 0, 0}},
        {"above the ground off centre", {-4, 2, 3}, &floor, true, {-4, 0, 3}},
        {"under the ground", {0, -3, 0}, &floor, false, {}},
        {"beside a crate, not over it", {0, 3, 0}, &crate, false, {}},
        {"over the crate", {6, 4, 6}, &crate, true, {6, 1, 6}},
    };
    for (const Case& c : cases) {
        const DrawItem caster{&casterRenderer, box.get(), nullptr, at(c.caster), 0.0f};
        const ScreenRect r = StillWorldCache::ShadowOnReceiver(caster, *c.receiver, Sun, 0.05f, Eye, W, H);
        EXPECT_EQ(!r.Empty(), c.falls) << c.what;
        if (!c.falls) continue;
        EXPECT_TRUE(Contains(r, ScreenOf(c.under))) << c.what;
        // Only the ground under the caster: a small part of the screen, not the whole receiver.
        EXPECT_LT((r.x1 - r.x0) * (r.y1 - r.y0), W * H / 10) << c.what;
        EXPECT_FALSE(Contains(r, ScreenOf(c.under + Vec3(3, 0, 3)))) << c.what;
    }
}

} // namespace
} // namespace orrivex::engine
