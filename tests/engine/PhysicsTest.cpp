#include "EngineFixture.h"

#include "engine/Camera.h"

#include <functional>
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

namespace {

// Writes every trigger contact it is told of into a shared list, as "Self>Other+" or "Self>Other-".
struct ContactLog : Component {
    std::vector<std::string>* log = nullptr;
    void OnTriggerEnter(Collider& other) override { log->push_back(name() + ">" + other.name() + "+"); }
    void OnTriggerExit(Collider& other) override { log->push_back(name() + ">" + other.name() + "-"); }
};

} // namespace

// Colliders that move, come, go and come back every frame are told of the same contacts, in the same
// order, as a walk of each trigger against every collider enabled after it (or not a trigger) finds:
// the step keeps last frame's order along its axis and must not lose or misplace anyone in it.
TEST_F(PhysicsTest, ContactsWhileCollidersMoveComeAndGoMatchAWalkOfEveryPair) {
    std::vector<std::string> log, expected;
    std::vector<GameObject*> objects;
    std::vector<BoxCollider*> enabledOrder; // as the physics keeps them: in the order they were enabled
    uint32_t seed = 12345;
    auto next = [&](uint32_t range) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % range;
    };
    auto make = [&](int i) {
        auto& o = scene.CreateObject("C" + std::to_string(i));
        o.transform().SetPosition(Vec3(float(next(40)) * 0.5f, 0.0f, float(next(8)) * 0.5f));
        auto& box = o.AddComponent<BoxCollider>();
        box.isTrigger = next(3) == 0;
        o.AddComponent<ContactLog>().log = &log;
        objects.push_back(&o);
        enabledOrder.push_back(&box);
    };
    for (int i = 0; i < 40; ++i) make(i);
    std::vector<std::pair<BoxCollider*, BoxCollider*>> touching; // in the order they began
    int made = 40;
    for (int frame = 0; frame < 300; ++frame) {
        std::vector<BoxCollider*> doomed; // told of no contact that ends as they go
        for (int changes = int(next(4)); changes > 0; --changes) {
            GameObject& o = *objects[next(uint32_t(objects.size()))];
            auto* box = o.GetComponent<BoxCollider>();
            switch (next(4)) {
            case 0: // off, or on again at the end of the order
                box->SetEnabled(!box->enabled());
                if (box->enabled()) enabledOrder.push_back(box);
                else enabledOrder.erase(std::find(enabledOrder.begin(), enabledOrder.end(), box));
                break;
            case 1:
                if (objects.size() > 20 && box->enabled()) {
                    enabledOrder.erase(std::find(enabledOrder.begin(), enabledOrder.end(), box));
                    doomed.push_back(box);
                    objects.erase(std::find(objects.begin(), objects.end(), &o));
                    scene.Destroy(o);
                    break;
                }
                [[fallthrough]];
            case 2: make(made++); break;
            default: break;
            }
        }
        for (GameObject* o : objects)
            if (next(2))
                o->transform().Translate(Vec3(float(int(next(5)) - 2) * 0.3f, 0, float(int(next(3)) - 1) * 0.3f));
        // What a walk over every pair makes of this frame, computed before the frame runs. Boxes meet
        // when their bounds do (boxes side by side at a float's rounding apart may not) and their
        // shapes do.
        auto meet = [](const BoxCollider& a, const BoxCollider& b) {
            Vec3 amin, amax, bmin, bmax;
            a.Bounds(amin, amax);
            b.Bounds(bmin, bmax);
            for (int k = 0; k < 3; ++k)
                if (amax[k] < bmin[k] || bmax[k] < amin[k]) return false;
            return Physics::BoxesOverlap(a.WorldBox(), b.WorldBox());
        };
        std::vector<std::pair<BoxCollider*, BoxCollider*>> now;
        for (size_t i = 0; i < enabledOrder.size(); ++i)
            for (size_t j = 0; j < enabledOrder.size(); ++j) {
                BoxCollider *a = enabledOrder[i], *b = enabledOrder[j];
                if (i == j || !a->isTrigger || (b->isTrigger && j < i)) continue;
                if (meet(*a, *b)) now.emplace_back(a, b);
            }
        auto has = [](auto& list, auto& p) { return std::find(list.begin(), list.end(), p) != list.end(); };
        std::vector<std::pair<BoxCollider*, BoxCollider*>> began, ended, kept;
        for (auto& p : now)
            if (!has(touching, p)) began.push_back(p);
        for (auto& p : touching) (has(now, p) ? kept : ended).push_back(p);
        for (auto& [a, b] : began)
            for (auto [self, other] : {std::pair{a, b}, std::pair{b, a}})
                expected.push_back(self->name() + ">" + other->name() + "+");
        for (auto& [a, b] : ended)
            for (auto [self, other] : {std::pair{a, b}, std::pair{b, a}})
                if (!has(doomed, self)) expected.push_back(self->name() + ">" + other->name() + "-");
        touching = kept;
        touching.insert(touching.end(), began.begin(), began.end());
        Frame();
        ASSERT_EQ(log, expected) << "frame " << frame;
    }
    EXPECT_GT(log.size(), 100u); // the field did meet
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

// A kept box is the box made afresh from the transform after every kind of move that reaches it: the
// object's own, a parent's or grandparent's, a new parent, a scale, and moves while the collider was
// off. A box missed by one of them keeps the old place, and its trigger contact is not told.
TEST_F(PhysicsTest, AKeptBoxFollowsEveryMoveThatReachesItsTransform) {
    auto& grand = scene.CreateObject("Grand");
    auto& parent = scene.CreateObject("Parent");
    auto& other = scene.CreateObject("Other");
    parent.transform().SetParent(&grand.transform());
    GameObject& child = Box("Child", Vec3(0.0f));
    child.transform().SetParent(&parent.transform());
    auto& box = *child.GetComponent<BoxCollider>();
    GameObject& trigger = Box("Trigger", Vec3(0.0f), 0, true);
    auto& counter = *trigger.GetComponent<Counter>();
    struct Case {
        const char* what;
        std::function<void()> move;
        bool touching; // the trigger sits at the origin
    };
    const Case cases[] = {
        {"own move", [&] { child.transform().SetLocalPosition(Vec3(5, 0, 0)); }, false},
        {"parent", [&] { parent.transform().SetLocalPosition(Vec3(-5, 0, 0)); }, true},
        {"grandparent", [&] { grand.transform().SetLocalPosition(Vec3(0, 0, 9)); }, false},
        {"grandparent back", [&] { grand.transform().SetLocalPosition(Vec3(0)); }, true},
        {"new parent", [&] { parent.transform().SetParent(&other.transform(), false); }, true},
        {"new parent's move", [&] { other.transform().SetLocalPosition(Vec3(0, 7, 0)); }, false},
        {"scale reaches back", [&] { other.transform().SetLocalScale(Vec3(20)); }, true},
        {"moved while off",
         [&] {
             box.SetEnabled(false);
             other.transform().SetLocalScale(Vec3(1));
             Frame();
             box.SetEnabled(true);
         },
         false},
        {"parent moved while object off",
         [&] {
             child.SetActive(false);
             other.transform().SetLocalPosition(Vec3(0));
             Frame();
             child.SetActive(true);
         },
         true},
    };
    Frame();
    int enters = counter.enters, exits = counter.exits;
    bool touching = counter.enters > counter.exits;
    for (const Case& c : cases) {
        c.move();
        Frame();
        const Transform& t = child.transform();
        EXPECT_EQ(box.WorldBox().center, t.TransformPoint(box.center)) << c.what;
        EXPECT_EQ(box.WorldBox().half, glm::abs(box.size) * glm::abs(t.lossyScale()) * 0.5f) << c.what;
        if (c.touching != touching) (c.touching ? enters : exits) += 1;
        touching = c.touching;
        EXPECT_EQ(counter.enters, enters) << c.what;
        EXPECT_EQ(counter.exits, exits) << c.what;
    }
}
