/*
 * Runs a scene one frame at a time and checks what it does to objects, components and transforms.
 * In the SceneTest cases, Recorder components write each lifecycle call as "id:call" through the
 * shared gLog pointer into the fixture's log, and a test clears that log before the step it wants
 * to compare. Other cases in the fixture look at object lookup, the list of roots and templates.
 * The plain TEST cases need no recorded calls, so they build their own GameTime and Scene.
 */
#include "EngineFixture.h"

#include "engine/Camera.h"

#include <cmath>
#include <functional>

using namespace orrivex::engine;
using orrivex::engine::test::EngineTest;

namespace {

// Points at the running test's log without owning it. While it is null, Recorder calls are
// dropped.
std::vector<std::string>* gLog = nullptr;

struct Recorder : Component {
    std::string id;
    explicit Recorder(std::string i) : id(std::move(i)) {}
    void Say(const char* what) {
        if (gLog) gLog->push_back(id + ":" + what);
    }
    void Awake() override { Say("Awake"); }
    void OnEnable() override { Say("OnEnable"); }
    void Start() override { Say("Start"); }
    void Update() override { Say("Update"); }
    void LateUpdate() override { Say("LateUpdate"); }
    void OnDisable() override { Say("OnDisable"); }
    void OnDestroy() override { Say("OnDestroy"); }
    void OnApplicationPause(bool p) override { Say(p ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Say("Quit"); }
};

class SceneTest : public EngineTest {
protected:
    void SetUp() override { gLog = &log; }
    // The log belongs to the derived fixture and is destroyed before anything inherited from
    // EngineTest. With the pointer null, a hook that runs after this point cannot write into a
    // vector that is gone.
    void TearDown() override { gLog = nullptr; }
    std::vector<std::string> log;
};

} // namespace

TEST_F(SceneTest, StartRunsAfterEveryObjectIsCreatedAndBeforeTheFirstUpdate) {
    auto& a = scene.CreateObject("A");
    a.AddComponent<Recorder>("a");
    auto& b = scene.CreateObject("B");
    b.AddComponent<Recorder>("b");
    // Awake and OnEnable run within AddComponent, one object after the other. Start is missing
    // here because it waits for a frame.
    EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable"}));
    log.clear();
    Frame();
    // Each phase goes over both objects before the next phase begins, so b has started by the time
    // a updates.
    EXPECT_EQ(log,
              (std::vector<std::string>{"a:Start", "b:Start", "a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate"}));
}

TEST_F(SceneTest, InactiveObjectsAwakeWhenFirstActivated) {
    auto& parent = scene.CreateObject("P");
    parent.SetActive(false);
    auto& child = scene.CreateObject("C", &parent);
    child.AddComponent<Recorder>("c");
    // The child was not switched off itself; its inactive parent alone holds back Awake and
    // OnEnable.
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(child.activeInHierarchy());
    parent.SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
    log.clear();
    parent.SetActive(false);
    EXPECT_EQ(log, (std::vector<std::string>{"c:OnDisable"}));
}

TEST_F(SceneTest, DestroyDuringUpdateIsDeferredToTheEndOfTheFrame) {
    // The handle tests false once its object is gone, so a later Update would not destroy the
    // victim again. The call scene() is the component's own accessor, not the fixture's field of
    // that name.
    struct Killer : Component {
        Ref<GameObject> victim;
        void Update() override {
            if (victim) scene().Destroy(*victim);
        }
    };
    // Creation order is update order, so K must be made before V for the victim to be marked
    // before its own Update.
    auto& k = scene.CreateObject("K");
    auto& v = scene.CreateObject("V");
    k.AddComponent<Killer>().victim = &v; // updates first
    v.AddComponent<Recorder>("v");
    Ref<GameObject> handle(v);
    // Drops the Awake and OnEnable entries from the set-up, leaving only what the frame itself
    // does.
    log.clear();
    Frame();
    // The victim is skipped once marked, and its destroy hooks run at the end of the frame.
    EXPECT_EQ(log, (std::vector<std::string>{"v:Start", "v:OnDisable", "v:OnDestroy"}));
    // A handle does not keep its object alive; after the frame only K remains in the scene.
    EXPECT_FALSE(handle);
    EXPECT_EQ(scene.ObjectCount(), 1u);
}

TEST_F(SceneTest, ObjectsCreatedDuringUpdateStartNextFrame) {
    struct Spawner : Component {
        int spawned = 0;
        void Update() override {
            // The counter lets only the first Update spawn, so the second frame shows one new
            // object and not two.
            if (spawned++ == 0) scene().CreateObject("New").AddComponent<Recorder>("n");
        }
    };
    scene.CreateObject("S").AddComponent<Spawner>();
    Frame();
    // Awake and OnEnable come at once even in the middle of the walk. Neither Start nor LateUpdate
    // follows in this frame, although the LateUpdate phase was still to come.
    EXPECT_EQ(log, (std::vector<std::string>{"n:Awake", "n:OnEnable"}));
    log.clear();
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"n:Start", "n:Update", "n:LateUpdate"}));
}

TEST_F(SceneTest, ObjectsSwitchedDuringUpdateAreCalledWhenTheirTurnComes) {
    // Made in this order: C, S, A, B, D. S switches the others during its Update.
    struct Switcher : Component {
        std::function<void()> act;
        void Update() override {
            if (act) act();
        }
    };
    auto& c = scene.CreateObject("C");
    c.AddComponent<Recorder>("c");
    auto& switcher = scene.CreateObject("S").AddComponent<Switcher>();
    auto& a = scene.CreateObject("A");
    a.AddComponent<Recorder>("a");
    auto& b = scene.CreateObject("B");
    b.AddComponent<Recorder>("b");
    auto& d = scene.CreateObject("D");
    d.AddComponent<Recorder>("d");
    Frame(); // every one started
    // Both are off before the measured frame. C stands before S in the walk and A after it, which
    // is the only difference between them.
    c.SetActive(false);
    a.SetActive(false);
    switcher.act = [&] {
        c.SetActive(true);  // its turn has passed this frame
        a.SetActive(true);  // its turn is still to come
        b.SetActive(false); // passed over
        d.SetActive(false);
        d.SetActive(true);                                   // off and on again before its turn: called
        scene.CreateObject("E").AddComponent<Recorder>("e"); // made during the walk: next frame
    };
    log.clear();
    Frame();
    // Keeps the entries of one phase, in order. The colon is part of the suffix because
    // "a:LateUpdate" also ends with "Update" but not with ":Update".
    auto only = [&](const std::string& call) {
        std::vector<std::string> out;
        for (const std::string& line : log)
            if (line.ends_with(":" + call)) out.push_back(line);
        return out;
    };
    // C was switched on after its turn, B was switched off before its turn, and E has not started
    // yet, so none of the three shows up.
    EXPECT_EQ(only("Update"), (std::vector<std::string>{"a:Update", "d:Update"}));
    // LateUpdate is a walk of its own that begins after the switching, so C is called here even
    // though it missed Update.
    EXPECT_EQ(only("LateUpdate"), (std::vector<std::string>{"c:LateUpdate", "a:LateUpdate", "d:LateUpdate"}));
    // Without this the next frame would switch the objects again and make a second E.
    switcher.act = nullptr;
    log.clear();
    Frame();
    // B is still off from the frame before, and E now takes its place at the end of the order.
    EXPECT_EQ(only("Update"), (std::vector<std::string>{"c:Update", "a:Update", "d:Update", "e:Update"}));
}

TEST_F(SceneTest, DestroyingAParentTakesItsChildrenAndStalesTheirHandles) {
    auto& p = scene.CreateObject("P");
    auto& c = scene.CreateObject("C", &p);
    c.AddComponent<Recorder>("c");
    Ref<GameObject> child(c);
    Ref<Recorder> rec(c.GetComponent<Recorder>());
    // Only the parent is named; the child has to be marked along with it, at once.
    scene.Destroy(p);
    // The handle itself answers whether the object still exists, while Alive also turns false once
    // the object is marked for destruction.
    EXPECT_TRUE(child);          // still there until the frame ends
    EXPECT_FALSE(child.Alive()); // but already on its way out
    Frame();
    EXPECT_FALSE(child);
    // The component's handle goes stale together with the object that held it.
    EXPECT_FALSE(rec);
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(SceneTest, FindsByNamePathAndTag) {
    auto& enemy = scene.CreateObject("Enemy");
    enemy.tag = "Enemy";
    auto& col = scene.CreateObject("Collider", &enemy);
    auto& target = scene.CreateObject("Target", &col);
    EXPECT_EQ(scene.Find("Enemy/Collider/Target"), &target);
    // A search from an object starts at its children, so the path leaves out the object's own
    // name.
    EXPECT_EQ(enemy.Find("Collider/Target"), &target);
    // A bare name matches at any depth, not just among the roots.
    EXPECT_EQ(scene.Find("Target"), &target);
    EXPECT_EQ(scene.FindWithTag("Enemy"), &enemy);
    EXPECT_EQ(scene.Find("Enemy/Nope"), nullptr);
    col.SetActive(false);
    // Target is active itself, but an inactive object above it is enough to hide it from the
    // search.
    EXPECT_EQ(scene.Find("Enemy/Collider/Target"), nullptr);
    struct Marker : Component {};
    target.AddComponent<Marker>();
    // Inactive objects are passed over unless the argument asks for them.
    EXPECT_EQ(enemy.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_NE(enemy.GetComponentInChildren<Marker>(true), nullptr);
    // The upward search begins at the object itself, and it finds the marker although Collider is
    // switched off.
    EXPECT_EQ(target.GetComponentInParent<Marker>(), target.GetComponent<Marker>());
}

// The list of roots is kept up as objects are made, destroyed and moved between parents; it must list
// the parentless objects in the order a search of the whole scene meets them (a tag search here).
TEST_F(SceneTest, RootsFollowEveryMadeDestroyedAndReparentedObjectInSceneOrder) {
    // Holds plain pointers, so it has to be rebuilt after each destruction, before the next step
    // picks from it.
    std::vector<GameObject*> live;
    // A fixed seed repeats the same sequence on every run, so a failing step number can be
    // reproduced.
    uint32_t seed = 99;
    // A small linear congruential generator whose unsigned arithmetic wraps by definition. The
    // shift drops the low bits, which repeat after short periods. The range must not be zero, as
    // it is the divisor.
    auto next = [&](size_t range) {
        seed = seed * 1664525u + 1013904223u;
        return size_t(seed >> 8) % range;
    };
    // The shared tag is what lets a scene search list these objects again. Names may repeat after
    // a destruction, because they come from the current count.
    auto made = [&](GameObject* parent) {
        auto& o = scene.CreateObject("O" + std::to_string(live.size()), parent);
        o.tag = "Kept";
        live.push_back(&o);
    };
    ASSERT_TRUE(scene.Roots().empty());
    for (int step = 0; step < 400; ++step) {
        GameObject* some = live.empty() ? nullptr : live[next(live.size())];
        // With nothing alive only case 0 can be taken, so the cases that use the chosen object
        // never meet a null pointer.
        switch (live.empty() ? 0 : next(5)) {
        case 0: made(nullptr); break;
        case 1: made(some); break;
        case 2: some->transform().SetParent(nullptr); break;
        // The new parent is picked blindly and can be the object itself or one beneath it.
        // Whatever SetParent makes of that, the two lists must agree afterwards.
        case 3: some->transform().SetParent(&live[next(live.size())]->transform()); break;
        default: // the object and its children go at the end of the frame
            // Destruction waits for the end of the frame, hence the Frame call before the
            // survivors are collected. Children of the destroyed object are gone too, so erasing
            // one pointer would not do.
            scene.Destroy(*some);
            Frame();
            live.clear();
            for (GameObject* o : scene.FindGameObjectsWithTag("Kept")) live.push_back(o);
            break;
        }
        // The expected roots are worked out afresh from the search, independently of the list the
        // scene maintains.
        std::vector<GameObject*> expected;
        for (GameObject* o : scene.FindGameObjectsWithTag("Kept"))
            if (!o->transform().parent()) expected.push_back(o);
        ASSERT_EQ(scene.Roots(), expected) << "step " << step;
    }
}

TEST_F(SceneTest, PauseResumeAndQuitReachLiveComponents) {
    scene.CreateObject("A").AddComponent<Recorder>("a");
    auto& off = scene.CreateObject("Off");
    off.AddComponent<Recorder>("off");
    // Switched off before the first frame and never on again, so none of the notices below should
    // reach it.
    off.SetActive(false);
    Frame();
    log.clear();
    rt.Pause(true);
    rt.Pause(true); // repeated notice is ignored
    rt.Pause(false);
    rt.Quit();
    rt.Quit();
    // Each notice shows up once despite the repeated calls, and the inactive object has no entry.
    EXPECT_EQ(log, (std::vector<std::string>{"a:Pause", "a:Resume", "a:Quit"}));
}

TEST_F(SceneTest, TemplatesBuildFreshTrees) {
    // The template builds the whole tree and returns its root, which Instantiate then places or
    // hangs under a parent.
    Template crate = [](Scene& s) -> GameObject& {
        auto& root = s.CreateObject("Crate");
        s.CreateObject("Open", &root);
        return root;
    };
    auto& a = scene.Instantiate(crate, Vec3(1, 2, 3), Quat(1, 0, 0, 0));
    auto& b = scene.Instantiate(crate, &a);
    // b hangs under a and has an Open of its own, yet each search must return the one made for
    // that tree.
    EXPECT_NE(a.Find("Open"), b.Find("Open"));
    EXPECT_EQ(b.transform().parent(), &a.transform());
    EXPECT_EQ(a.transform().position(), Vec3(1, 2, 3));
}

TEST(Transform, WorldValuesFollowTheParentAndLookAtFacesTheTarget) {
    GameTime t;
    Scene scene(t);
    auto& p = scene.CreateObject("P");
    p.transform().SetPosition(Vec3(10, 0, 0));
    p.transform().SetEulerAngles(Vec3(0, 90, 0));
    auto& c = scene.CreateObject("C", &p);
    c.transform().SetLocalPosition(Vec3(0, 0, 1));
    // The parent's quarter turn about y takes local (0, 0, 1) to world (1, 0, 0); added to the
    // parent's position this gives (11, 0, 0).
    Vec3 w = c.transform().position();
    EXPECT_NEAR(w.x, 11.0f, 1e-5f);
    EXPECT_NEAR(w.z, 0.0f, 1e-5f);
    // The second argument keeps the world position, so the local position has to change from (0,
    // 0, 1) to (11, 0, 0).
    c.transform().SetParent(nullptr, true);
    EXPECT_NEAR(c.transform().position().x, 11.0f, 1e-5f);
    // The target lies straight along +z from (11, 0, 0), so forward should come out as (0, 0, 1).
    c.transform().LookAt(Vec3(11, 0, 42.8f));
    Vec3 f = c.transform().forward();
    EXPECT_NEAR(f.z, 1.0f, 1e-5f);
    // Degrees to a quaternion and back must give the same three angles.
    Vec3 e = math::ToEuler(math::Euler(Vec3(30, 45, 10)));
    EXPECT_NEAR(e.x, 30.0f, 1e-3f);
    EXPECT_NEAR(e.y, 45.0f, 1e-3f);
    EXPECT_NEAR(e.z, 10.0f, 1e-3f);
}

namespace {
// A component class that is also something else, its second part at an offset from its Component.
struct Port {
    virtual ~Port() = default;
    // A value other than zero, so that reading it through a found pointer shows the pointer really
    // lands on the Port part.
    int wires = 3;
};
struct PortedBox : Component, Port {};
struct BiggerPortedBox : PortedBox {};
struct PlainBox : Component {};
} // namespace

TEST(GameObject, TypeLookupsFindThePartACastFinds) {
    GameTime t;
    Scene scene(t);
    auto& a = scene.CreateObject("A");
    auto& plain = a.AddComponent<PlainBox>();
    auto& ported = a.AddComponent<PortedBox>();
    auto& b = scene.CreateObject("B");
    auto& bigger = b.AddComponent<BiggerPortedBox>();
    auto& c = scene.CreateObject("C");
    c.AddComponent<PlainBox>();
    // Each asked twice: the second answer comes from what the first one learnt about the class.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Checks the premise of the test: the Port part has a different address from the
        // component. If they were equal, a lookup that forgot to adjust the pointer would pass
        // unnoticed.
        ASSERT_NE(static_cast<void*>(static_cast<Port*>(&ported)), static_cast<void*>(&ported));
        EXPECT_EQ(a.GetComponent<Port>(), static_cast<Port*>(&ported));
        EXPECT_EQ(b.GetComponent<Port>(), static_cast<Port*>(&bigger));
        EXPECT_EQ(c.GetComponent<Port>(), nullptr);
        EXPECT_EQ(a.GetComponent<PlainBox>(), &plain);
        EXPECT_EQ(b.GetComponent<PlainBox>(), nullptr);
        EXPECT_EQ(a.GetComponent<PortedBox>(), &ported);
        EXPECT_EQ(b.GetComponent<PortedBox>(), &bigger);
        // A lookup accepts classes derived from the one asked for, not the other way round: a
        // PortedBox is no BiggerPortedBox.
        EXPECT_EQ(a.GetComponent<BiggerPortedBox>(), nullptr);
        // Only the two added components count; the object's transform is not among them.
        EXPECT_EQ(a.GetComponents<Component>().size(), 2u);
        EXPECT_EQ(scene.FindObjectsOfType<Port>(),
                  (std::vector<Port*>{static_cast<Port*>(&ported), static_cast<Port*>(&bigger)}));
        EXPECT_EQ(a.GetComponent<Port>()->wires, 3);
    }
}

TEST(Transform, OnlyARealChangeMakesThePlacementStale) {
    GameTime t;
    Scene scene(t);
    auto& o = scene.CreateObject("O");
    Transform& tr = o.transform();
    tr.SetLocalPosition(Vec3(1, 0, 2));
    tr.SetLocalRotation(math::Euler(Vec3(0, 30, 0)));
    tr.SetLocalRotation(Quat(1, 0, 0, 0)); // normalising it leaves every bit as it is
    tr.SetLocalScale(Vec3(2, 0, 1));
    struct Case {
        const char* what;
        std::function<void()> set;
        // Whether the setter must change the version.
        bool moves;
    };
    const Quat q(1, 0, 0, 0);
    const Case cases[] = {
        {"the same position", [&] { tr.SetLocalPosition(Vec3(1, 0, 2)); }, false},
        {"the same rotation", [&] { tr.SetLocalRotation(q); }, false},
        {"the same scale", [&] { tr.SetLocalScale(Vec3(2, 0, 1)); }, false},
        {"the same world position", [&] { tr.SetPosition(tr.position()); }, false},
        // 0 and -0 compare equal but not every later sum or angle treats them alike.
        {"a position's zero turned negative", [&] { tr.SetLocalPosition(Vec3(1, -0.0f, 2)); }, true},
        {"a scale's zero turned negative", [&] { tr.SetLocalScale(Vec3(2, -0.0f, 1)); }, true},
        {"another rotation", [&] { tr.SetLocalRotation(math::Euler(Vec3(0, 31, 0))); }, true},
    };
    // The cases share one transform and run in order, so those that change nothing come first,
    // while the values from the set-up still hold.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        (void)tr.localToWorldMatrix(); // read, so that a move grows the version
        const uint32_t before = tr.version();
        c.set();
        // Only a difference is asked for, not by how much the version grew.
        EXPECT_EQ(tr.version() != before, c.moves);
    }
    // An equality check could not tell 0 from -0, so the sign bit shows that the negative zero was
    // really stored.
    EXPECT_TRUE(std::signbit(tr.localPosition().y));
    EXPECT_TRUE(std::signbit(tr.localScale().y));
}

TEST(Transform, PlacingInWorldSpaceFollowsWhereTheParentHasMovedSince) {
    struct Case {
        const char* what;
        std::function<void(Transform& grand, Transform& parent)> move;
    };
    const Case cases[] = {
        {"the parent moved", [](Transform&, Transform& p) { p.SetLocalPosition(Vec3(20, 0, 0)); }},
        {"the parent turned", [](Transform&, Transform& p) { p.SetLocalEulerAngles(Vec3(0, 180, 0)); }},
        {"the grandparent moved", [](Transform& g, Transform&) { g.SetLocalPosition(Vec3(0, 0, -7)); }},
        {"the grandparent grew", [](Transform& g, Transform&) { g.SetLocalScale(Vec3(3)); }},
    };
    // Each case gets a scene of its own, so no move carries over into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameTime t;
        Scene scene(t);
        auto& grand = scene.CreateObject("G");
        auto& parent = scene.CreateObject("P", &grand);
        auto& child = scene.CreateObject("C", &parent);
        parent.transform().SetLocalPosition(Vec3(10, 0, 0));
        child.transform().SetPosition(Vec3(0, 0, 0)); // works out the parent's world-to-local matrix
        c.move(grand.transform(), parent.transform());
        // This needs the parent's matrix as it is after the move. With the parent moved to x = 20
        // the local x must become -19; a matrix kept from x = 10 would give -9 and put the child
        // at world x = 11.
        child.transform().SetPosition(Vec3(1, 2, 3));
        const Vec3 at = child.transform().position();
        EXPECT_NEAR(at.x, 1.0f, 1e-4f);
        EXPECT_NEAR(at.y, 2.0f, 1e-4f);
        EXPECT_NEAR(at.z, 3.0f, 1e-4f);
    }
}
