/*
 * Follows pooled objects through creation, hand-out, return and reuse in a headless scene. A pool
 * is registered with a factory and a parent; Get places an object and enables it, and Return
 * disables it and puts it back under that parent. The idle and created counts show whether an
 * object was reused or newly made. Destroying is checked after a frame has run.
 */
#include "EngineFixture.h"

#include "engine/Log.h"
#include "engine/ObjectPool.h"
#include "engine/ParticleSystem.h"

using namespace orrivex::engine;
using orrivex::engine::test::EngineTest;

namespace {

// Remembers where its object was each time it was enabled.
struct EnablePlace : Component {
    std::vector<Vec3> places;
    // Reading the position here shows whether the pool moved the object before it enabled it.
    void OnEnable() override { places.push_back(transform().position()); }
};

GameObject& MakeBolt(Scene& scene) {
    GameObject& o = scene.CreateObject("Bolt");
    o.AddComponent<EnablePlace>();
    return o;
}

class ObjectPoolTest : public EngineTest {
protected:
    // The members below are initialised before this body runs, so the pool component and the
    // parent already exist.
    ObjectPoolTest() { pools.CreatePool("BoltPool", MakeBolt, &boltParent); }
    GameObject& manager = scene.CreateObject("ObjectPool");
    // Refers to a component owned by the manager object, so it must not be used once the manager
    // is destroyed.
    ObjectPool& pools = manager.AddComponent<ObjectPool>();
    GameObject& boltParent = scene.CreateObject("Bolts");
};

} // namespace

TEST_F(ObjectPoolTest, RegistersAsInstanceWhileItLives) {
    EXPECT_EQ(ObjectPool::Instance, &pools);
    scene.Destroy(manager);
    Frame();
    EXPECT_EQ(ObjectPool::Instance, nullptr);
}

TEST_F(ObjectPoolTest, ReturnedObjectIsHandedOutAgain) {
    GameObject* first = pools.Get("BoltPool", Vec3(1, 2, 3));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(first->transform().parent(), &boltParent.transform());
    auto& row = scene.CreateObject("Row");
    // Moves the object away, so that the check after the return proves the pool puts it back.
    first->transform().SetParent(&row.transform());

    EXPECT_TRUE(pools.Return(*first));
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(first->transform().parent(), &boltParent.transform()) << "back under the pool's parent";
    EXPECT_TRUE(pools.Return(*first)) << "a second return is harmless";
    // A second entry for the same object would let two callers be handed it at once.
    EXPECT_EQ(pools.IdleCount("BoltPool"), 1);

    GameObject* again = pools.Get("BoltPool", Vec3(4, 5, 6), math::Euler(Vec3(0, 180, 0)));
    EXPECT_EQ(again, first);
    EXPECT_EQ(pools.CreatedCount("BoltPool"), 1);
    EXPECT_NEAR(glm::distance(again->transform().position(), Vec3(4, 5, 6)), 0.0f, 1e-5f);
    // Enabled at the asked-for place every time, a new object included.
    auto& places = again->GetComponent<EnablePlace>()->places;
    ASSERT_GE(places.size(), 2u);
    // Only the last two places are compared, because making the object may have enabled it before
    // it was first placed.
    EXPECT_EQ(places[places.size() - 2], Vec3(1, 2, 3));
    EXPECT_EQ(places.back(), Vec3(4, 5, 6));

    GameObject* second = pools.Get("BoltPool", Vec3(0));
    EXPECT_NE(second, first) << "the pool was empty, so a new one is made";
    EXPECT_EQ(pools.CreatedCount("BoltPool"), 2);
}

TEST_F(ObjectPoolTest, AnObjectNotFromAPoolIsRefusedAndLeftAlone) {
    LogCapture log;
    // Given a parent of its own, so that a refused return which still moved it would be noticed.
    auto& stranger = scene.CreateObject("Stranger", &manager);
    EXPECT_FALSE(pools.IsPooled(stranger));
    EXPECT_FALSE(pools.Return(stranger));
    EXPECT_TRUE(log.Contains("Object pool: \"Stranger\" did not come from a pool", LogLevel::Error));
    EXPECT_TRUE(stranger.activeSelf());
    EXPECT_EQ(stranger.transform().parent(), &manager.transform());

    EXPECT_EQ(pools.Get("NoSuchPool", Vec3(0)), nullptr);
    EXPECT_TRUE(log.Contains("Object pool \"NoSuchPool\" does not exist", LogLevel::Error));
}

TEST_F(ObjectPoolTest, DestroyedObjectsAreNotHandedOut) {
    pools.Prewarm("BoltPool", 2);
    EXPECT_EQ(pools.IdleCount("BoltPool"), 2);
    GameObject* a = pools.Get("BoltPool", Vec3(0));
    // The reference turns empty once the object is destroyed, which confirms that the pool's idle
    // entry has lost its object.
    Ref<GameObject> keep(a);
    pools.Return(*a);
    scene.Destroy(*a);
    Frame();
    ASSERT_FALSE(keep);
    GameObject* b = pools.Get("BoltPool", Vec3(0));
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->activeSelf());
    // Still the two from Prewarm: the pool passed over the destroyed one and handed out the other
    // instead of making a third.
    EXPECT_EQ(pools.CreatedCount("BoltPool"), 2);
}

TEST_F(ObjectPoolTest, APooledBurstPlaysWhereItIsPut) {
    pools.CreatePool("CoinBlastPool", [](Scene& s) -> GameObject& {
        GameObject& o = s.CreateObject("CoinBlast");
        ParticleSettings ps;
        // World space stores each particle where it was emitted. With a point shape, no speed and
        // no steady rate, the six burst particles stay exactly there.
        ps.simulationSpace = SimulationSpace::World;
        ps.shape = EmitShape::Point;
        ps.rateOverTime = 0.0f;
        ps.startSpeed = 0.0f;
        ps.bursts = {ParticleBurst{0.0f, 6}};
        o.AddComponent<ParticleSystem>(ps);
        return o;
    });
    GameObject* blast = pools.Get("CoinBlastPool", Vec3(0, 5, 40));
    auto* ps = blast->GetComponent<ParticleSystem>();
    // No frame runs after Get, so the burst at time 0 must go off while the object is being handed
    // out, and at its new place.
    ASSERT_EQ(ps->particleCount(), 6);
    for (const Particle& p : ps->particles()) EXPECT_EQ(p.position, Vec3(0, 5, 40));
}
