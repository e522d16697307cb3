/*
 * Checks the two parts of StillWorldCache: bounding on screen where a caster's shadow can fall on
 * a receiver, and deciding when a layer of still objects may be reused. ShadowOnReceiver is a
 * static query on two draw items, the sun's matrix and the camera's. Update is stateful: it
 * compares each frame with the ones before, so the second test plays frames in order and looks at
 * the plan for each. Both tests share the same camera matrix and a 200 by 200 screen.
 */
#include "engine/render/StillWorldCache.h"

#include "engine/render/Material.h"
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
// Divides by w, then maps -1..1 to pixels with y growing upwards, the same convention the tested
// rectangles must follow.
Pixel ScreenOf(Vec3 world) {
    const Vec4 c = Eye * Vec4(world, 1.0f);
    return {int((c.x / c.w * 0.5f + 0.5f) * W), int((c.y / c.w * 0.5f + 0.5f) * H)};
}
// Half-open: x1 and y1 lie just outside, so x1 - x0 is the width in pixels.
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
        // For the crate this lies on its top face: centre 0.5 plus half its height is y = 1.
        Vec3 under; // a point of the receiver in the shadow, when it falls
    } cases[] = {
        {"above the ground", {0, 3, 0}, &floor, true, {0, 0, 0}},
        {"above the ground off centre", {-4, 2, 3}, &floor, true, {-4, 0, 3}},
        {"under the ground", {0, -3, 0}, &floor, false, {}},
        {"beside a crate, not over it", {0, 3, 0}, &crate, false, {}},
        {"over the crate", {6, 4, 6}, &crate, true, {6, 1, 6}},
    };
    for (const Case& c : cases) {
        // With the sun straight above, a shadow falls at the caster's own x and z. The crate spans
        // 5.5 to 6.5 on both, so a box over the origin misses it, and a box below the ground casts
        // away from it.
        const DrawItem caster{&casterRenderer, box.get(), nullptr, at(c.caster), 0.0f};
        const ScreenRect r = StillWorldCache::ShadowOnReceiver(caster, *c.receiver, Sun, 0.05f, Eye, W, H);
        EXPECT_EQ(!r.Empty(), c.falls) << c.what;
        if (!c.falls) continue;
        EXPECT_TRUE(Contains(r, ScreenOf(c.under))) << c.what;
        // Only the ground under the caster: a small part of the screen, not the whole receiver.
        EXPECT_LT((r.x1 - r.x0) * (r.y1 - r.y0), W * H / 10) << c.what;
        // A point 3 units off on both axes is well clear of a box that reaches 0.5 from its
        // centre, so a loosely grown rectangle fails here.
        EXPECT_FALSE(Contains(r, ScreenOf(c.under + Vec3(3, 0, 3)))) << c.what;
    }
}

TEST(StillWorldCacheTest, TheLayerIsKeptForStillObjectsUnderAStillCameraOnly) {
    auto box = MeshBuilder().Box({1, 1, 1}).Build();
    auto material = Material::Lit({1, 1, 1, 1});
    MeshRenderer still, mover;
    Vec3 moverAt(-3, 0.5f, 0);
    StillWorldCache cache;
    StillWorldCache::Look look;
    look.viewProjection = Eye;
    look.width = W;
    look.height = H;
    // Moves the mover after each call, so no two frames see it in one place. Look is captured by
    // reference, which lets the camera loop below change it between frames.
    auto frame = [&] {
        const std::vector<DrawItem> opaque = {
            {&still, box.get(), material.get(), glm::translate(Mat4(1.0f), Vec3(3, 0.5f, 0)), 0.0f},
            {&mover, box.get(), material.get(), glm::translate(Mat4(1.0f), moverAt), 0.0f}};
        moverAt.z += 0.2f;
        return cache.Update(opaque, {}, {}, look);
    };
    for (int f = 0; f < StillWorldCache::SettleFrames; ++f) ASSERT_FALSE(frame().use) << "nothing settled yet, " << f;
    // Call SettleFrames + 1: the still box has now matched its earlier state often enough, and the
    // layer is drawn for the first time.
    const StillWorldCache::Plan settled = frame();
    EXPECT_TRUE(settled.use && settled.redrawKept);
    EXPECT_EQ(settled.kept, (std::vector<size_t>{0}));
    ASSERT_EQ(settled.live.size(), 1u) << "the mover";
    // Holds indices into the frame's opaque items, listed per live entry.
    EXPECT_EQ(settled.liveItems[0], (std::vector<size_t>{1}));
    const StillWorldCache::Plan next = frame();
    EXPECT_TRUE(next.use);
    EXPECT_FALSE(next.redrawKept);

    // A camera that moves every frame: frames drawn whole, the layer not drawn each frame for nothing.
    for (int f = 0; f < 5; ++f) {
        // Only the eye changes while viewProjection stays the same, and that alone must count as
        // camera movement.
        look.eye.x += 0.1f;
        const StillWorldCache::Plan& p = frame();
        EXPECT_FALSE(p.use || p.redrawKept) << "camera moving, frame " << f;
    }
    // One repeat of the same look is enough: the still box does not have to settle again after the
    // camera's move.
    const StillWorldCache::Plan stopped = frame();
    EXPECT_TRUE(stopped.use && stopped.redrawKept) << "the camera held still for a frame";
}

} // namespace
} // namespace orrivex::engine
