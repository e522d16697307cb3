#include "EngineFixture.h"

#include "engine/Camera.h"

#include <string>

using namespace orrivex::engine;
using orrivex::engine::test::EngineTest;

namespace {

struct Counter : Component {
    int enters = 0, exits = 0, downs = 0, drags = 0, ups = 0;
    Vec2 downAt{-1.0f}, dragAt{-1.0f};
    void OnTriggerEnter(Collider&) override { ++enters; }
    void OnTriggerExit(Collider&) override { ++exits; }
    void OnPointerDown(const PointerEvent& e) override {
        ++downs;
        downAt = e.screenPosition;
    }
    void OnPointerDrag(const PointerEvent& e) override {
        ++drags;
        dragAt = e.screenPosition;
    }
    void OnPointerUp(const PointerEvent&) override { ++ups; }
};

class PhysicsTest : public EngineTest {
protected:
    GameObject& Box(const char* name, Vec3 pos, int layer = 0, bool trigger = false) {
        auto& o = scene.CreateObject(name);
        o.transform().SetPosition(pos);
        o.SetLayer(layer);
        o.AddComponent<BoxCollider>().isTrigger = trigger;
        o.AddComponent<Counter>();
        return o;
    }
    Camera& MainCamera() {
        auto& cam = scene.CreateObject("Main Camera");
        cam.tag = "MainCamera";
        cam.transform().SetPosition(Vec3(0, 5, -10));
        cam.transform().LookAt(Vec3(0, 0, 5));
        return cam.AddComponent<Camera>();
    }
};

} // namespace

TEST_F(PhysicsTest, RayReturnsTheFirstHitOnTheMaskedLayers) {
    scene.SetLayerName(8, "MergeSlot");
    scene.SetLayerName(9, "PlatformSlot");
    auto& near = Box("Near", Vec3(0, 0, 5), 8);
    auto& far = Box("Far", Vec3(0, 0, 10), 9);
    Ray ray{Vec3(0, 0, 0), Vec3(0, 0, 1)};
    auto hit = scene.physics().Raycast(ray);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->gameObject(), &near);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-5f);
    hit = scene.physics().Raycast(ray, Physics::Infinity, scene.LayerMask({"PlatformSlot"}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->gameObject(), &far);
    near.GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(&scene.physics().Raycast(ray)->gameObject(), &far);
    EXPECT_FALSE(scene.physics().Raycast(Ray{Vec3(0, 3, 0), Vec3(0, 0, 1)}));
    // Rotated boxes are hit by their real shape.
    Ray offCentre{Vec3(0.6f, 0, 0), Vec3(0, 0, 1)};
    int platform = scene.LayerMask({"PlatformSlot"});
    EXPECT_FALSE(scene.physics().Raycast(offCentre, Physics::Infinity, platform));
    far.transform().SetEulerAngles(Vec3(0, 45, 0));
    EXPECT_TRUE(scene.physics().Raycast(offCentre, Physics::Infinity, platform));
}

TEST_F(PhysicsTest, ATriggerContactIsReportedOnceToBothSides) {
    auto& bolt = Box("Bolt", Vec3(0, 0, -3), 0, true);
    auto& enemy = Box("Enemy", Vec3(0, 0, 0));
    Frame();
    for (int i = 0; i < 30; ++i) {
        bolt.transform().Translate(Vec3(0, 0, 0.1f), true);
        Frame();
    }
    EXPECT_EQ(bolt.GetComponent<Counter>()->enters, 1);
    EXPECT_EQ(enemy.GetComponent<Counter>()->enters, 1);
    EXPECT_EQ(bolt.GetComponent<Counter>()->exits, 0);
    bolt.transform().SetPosition(Vec3(0, 0, 20));
    Frame();
    EXPECT_EQ(enemy.GetComponent<Counter>()->exits, 1);
}

TEST_F(PhysicsTest, ViewportAndScreenConversionsRoundTrip) {
    Camera& cam = MainCamera();
    for (Vec3 p : {Vec3(0, 0, 5), Vec3(-3, 1, 20), Vec3(2.5f, -9.2f, 4)}) {
        Vec3 v = cam.WorldToViewportPoint(p);
        Vec3 back = cam.ViewportToWorldPoint(v);
        EXPECT_NEAR(glm::distance(back, p), 0.0f, 1e-3f);
        Vec3 s = cam.WorldToScreenPoint(p);
        EXPECT_NEAR(glm::distance(cam.ScreenToWorldPoint(s), p), 0.0f, 1e-3f);
    }
    Vec3 centre = cam.WorldToViewportPoint(Vec3(0, 0, 5));
    EXPECT_NEAR(centre.x, 0.5f, 1e-5f);
    EXPECT_NEAR(centre.y, 0.5f, 1e-5f);
    Ray r = cam.ScreenPointToRay(Vec2(270, 480));
    Plane ground(Vec3(0, 1, 0), Vec3(0, 0, 0));
    auto t = ground.Raycast(r);
    ASSERT_TRUE(t);
    EXPECT_NEAR(r.GetPoint(*t).z, 5.0f, 1e-3f);
}

TEST_F(PhysicsTest, PointerPressDragAndReleaseGoToThePressedCollider) {
    Camera& cam = MainCamera();
    auto& target = Box("Target", Vec3(0, 0, 5));
    Frame();
    Vec2 at = Vec2(cam.WorldToScreenPoint(Vec3(0, 0, 5)));
    rt.input.PointerDown(at);
    Frame();
    rt.input.PointerMove(at + Vec2(200, 0));
    Frames(3);
    rt.input.PointerUp(at + Vec2(200, 0));
    Frame();
    auto* c = target.GetComponent<Counter>();
    EXPECT_EQ(c->downs, 1);
    EXPECT_EQ(c->drags, 3);
    EXPECT_EQ(c->ups, 1);
    // Over the interface nothing in the world is pressed.
    rt.pointers.isOverUi = [](Vec2) { return true; };
    rt.input.PointerDown(at);
    rt.input.PointerUp(at);
    Frame();
    EXPECT_EQ(c->downs, 1);
}

// A slow frame gathers a press with the moves (and maybe the release) that followed it. The press is
// tested where the finger came down, not where it is by the end of the frame, and the moves already
// made are a drag in that same frame.
struct BunchedPress {
    const char* name;
    int movesWithPress; // moves delivered in the frame of the press
    bool releaseWithPress;
    bool uiUnderMoves; // the moves end over the interface
    int drags;         // seen by the end of the press frame
};

class BunchedPressTest : public PhysicsTest, public ::testing::WithParamInterface<BunchedPress> {};

TEST_P(BunchedPressTest, PressesTheObjectUnderThePressPoint) {
    const BunchedPress c = GetParam();
    Camera& cam = MainCamera();
    auto& target = Box("Target", Vec3(0, 0, 5));
    Frame();
    const Vec2 at = Vec2(cam.WorldToScreenPoint(Vec3(0, 0, 5)));
    const Vec2 away = at + Vec2(200, 300); // off the box
    rt.pointers.isOverUi = [&](Vec2 p) { return c.uiUnderMoves && p == away; };
    rt.input.PointerMove(at);
    rt.input.PointerDown(at);
    for (int i = 1; i <= c.movesWithPress; ++i)
        rt.input.PointerMove(at + (away - at) * (float(i) / float(c.movesWithPress)));
    if (c.releaseWithPress) rt.input.PointerUp(rt.input.mousePosition());
    Frame();
    auto* counter = target.GetComponent<Counter>();
    EXPECT_EQ(counter->downs, 1);
    EXPECT_EQ(counter->downAt, at) << "the press event carries the press point";
    EXPECT_EQ(counter->drags, c.drags);
    if (c.drags > 0) {
        EXPECT_EQ(counter->dragAt, away);
    }
    EXPECT_EQ(counter->ups, c.releaseWithPress ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Frames, BunchedPressTest,
                         ::testing::Values(BunchedPress{"PressAlone", 0, false, false, 0},
                                           BunchedPress{"PressAndMoves", 3, false, false, 1},
                                           BunchedPress{"PressAndMovesOntoTheInterface", 3, false, true, 1},
                                           BunchedPress{"PressMovesAndRelease", 3, true, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, APressOverTheInterfaceStaysThereWhenItsMovesReachTheWorldInTheSameFrame) {
    Camera& cam = MainCamera();
    auto& target = Box("Target", Vec3(0, 0, 5));
    Frame();
    const Vec2 at = Vec2(cam.WorldToScreenPoint(Vec3(0, 0, 5)));
    const Vec2 button = at + Vec2(0, -300);
    rt.pointers.isOverUi = [&](Vec2 p) { return p == button; };
    rt.input.PointerMove(button);
    rt.input.PointerDown(button);
    rt.input.PointerMove(at);
    Frame();
    rt.input.PointerUp(at);
    Frame();
    auto* counter = target.GetComponent<Counter>();
    EXPECT_EQ(counter->downs, 0);
    EXPECT_EQ(counter->drags, 0);
    EXPECT_EQ(counter->ups, 0);
}
