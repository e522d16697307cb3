/*
 * Runs particle systems in a live scene and checks how many particles live, where they are, how
 * they look and which random stream they draw from. The tests start from the settings Burst builds
 * and change what they are about. Adding the component already plays the system and sends the
 * burst at time 0, so some checks come before any frame; after that each frame is 1/60 s, which
 * turns lifetimes into frame counts. The last test runs the same settings shown and unseen and
 * compares the two records.
 */
#include "EngineFixture.h"

#include "engine/ParticleSystem.h"
#include "engine/render/Renderer.h"

#include <optional>
#include <vector>

using namespace orrivex::engine;
using orrivex::engine::test::EngineTest;

namespace {

// The base is one second without looping or a stream, with a single burst at time 0 of particles
// that do not move by themselves. The count then follows from the arguments alone until a test
// adds more.
ParticleSettings Burst(int count, ParticleRange lifetime, SimulationSpace space = SimulationSpace::World) {
    ParticleSettings s;
    s.looping = false;
    s.duration = 1.0f;
    s.rateOverTime = 0.0f;
    s.bursts = {ParticleBurst{0.0f, count}};
    s.startLifetime = lifetime;
    s.startSpeed = 0.0f;
    s.simulationSpace = space;
    return s;
}

class ParticleSystemTest : public EngineTest {
protected:
    GameObject& object = scene.CreateObject("Effect");
};

} // namespace

TEST_F(ParticleSystemTest, BurstIsThereAtOnceAndDiesWithItsLifetime) {
    auto& ps = object.AddComponent<ParticleSystem>(Burst(20, 0.5f));
    EXPECT_EQ(ps.particleCount(), 20) << "the burst at time 0 is sent by Play itself";
    EXPECT_TRUE(ps.isPlaying());
    // 29 frames are 0.483 s, just short of the 0.5 s lifetime, and two more make 0.517 s. Frame 30
    // falls on the limit itself, where rounding would decide, so nothing is checked there.
    Frames(29);
    EXPECT_EQ(ps.particleCount(), 20);
    Frames(2);
    EXPECT_EQ(ps.particleCount(), 0);
    // Not looping: its second is over and nothing is alive, so it has stopped.
    EXPECT_TRUE(RunUntil(40, [&] { return !ps.isPlaying(); }));
    EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleSystemTest, SteadyRateAndRepeatingBurstsOfALoopingSystem) {
    // A lifetime of 10 s outlasts the test, so none dies by age and the count is the sum of what
    // was sent. The tolerance of 1 below is for where the stream's tenth particle falls.
    ParticleSettings s = Burst(5, 10.0f);
    s.looping = true;
    s.duration = 0.5f;
    s.rateOverTime = 10.0f;
    auto& ps = object.AddComponent<ParticleSystem>(s);
    Frames(60); // 1 s: bursts at 0, 0.5 and 1.0, and about ten from the stream
    EXPECT_NEAR(ps.particleCount(), 15 + 10, 1);
    ps.Stop();
    int n = ps.particleCount();
    Frames(10);
    EXPECT_EQ(ps.particleCount(), n) << "stopping leaves the live particles";
    EXPECT_FALSE(ps.isPlaying());
    ps.Stop(true);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayBehindLocalOnesFollow) {
    object.transform().SetPosition(Vec3(10, 0, 0));
    auto& world = object.AddComponent<ParticleSystem>(Burst(1, 5.0f, SimulationSpace::World));
    auto& local = object.AddComponent<ParticleSystem>(Burst(1, 5.0f, SimulationSpace::Local));
    // Both bursts went out at x = 10 when the components were added, and no frame runs before the
    // checks. GetParticles reports world positions, so the local particle reads about 20 after
    // this move alone.
    object.transform().SetPosition(Vec3(20, 0, 0));
    std::vector<Particle> buf;
    ASSERT_EQ(world.GetParticles(buf), 1);
    EXPECT_NEAR(buf[0].position.x, 10.0f, 1.5f); // left from within the cone's disc
    ASSERT_EQ(local.GetParticles(buf), 1);
    EXPECT_NEAR(buf[0].position.x, 20.0f, 1.5f);
}

TEST_F(ParticleSystemTest, SetParticlesTakesWorldPositionsInEitherSpace) {
    for (SimulationSpace space : {SimulationSpace::World, SimulationSpace::Local}) {
        auto& holder = scene.CreateObject("Holder");
        // Being off the origin and turned by 90 degrees makes local and world coordinates differ,
        // so a conversion that was left out, or that ignored the rotation, would miss the expected
        // point in the Local pass.
        holder.transform().SetPosition(Vec3(3, 4, 5));
        holder.transform().SetEulerAngles(Vec3(0, 90, 0));
        auto& ps = holder.AddComponent<ParticleSystem>(Burst(4, 5.0f, space));
        std::vector<Particle> buf(100); // a caller's reusable buffer: only the first n count
        int n = ps.GetParticles(buf, 3);
        ASSERT_EQ(n, 3);
        buf[0].position = Vec3(-7, 1, 2);
        buf[1].remainingLifetime = 0.25f;
        ps.SetParticles(buf, n);
        ASSERT_EQ(ps.particleCount(), 3) << "the fourth was not written back";
        std::vector<Particle> back;
        ps.GetParticles(back);
        EXPECT_NEAR(glm::distance(back[0].position, Vec3(-7, 1, 2)), 0.0f, 1e-4f);
        EXPECT_FLOAT_EQ(back[1].remainingLifetime, 0.25f);
        EXPECT_NEAR(glm::distance(ps.WorldPosition(ps.particles()[0]), Vec3(-7, 1, 2)), 0.0f, 1e-4f);
    }
}

TEST_F(ParticleSystemTest, GravitySpeedAndCurvesShapeEachParticle) {
    ParticleSettings s = Burst(1, 2.0f);
    // A point adds no offset, so the position can be checked closely. After 1 s of a 2 s life: 4 *
    // 1 = 4 forward, a fall speed of 9.81 * 1, alpha halfway from 1 to 0 and size halfway from 1
    // to 3. Green stays at 0.5 because the curve multiplies the start colour (0.5 * 1) and does
    // not replace it.
    s.shape = EmitShape::Point;
    s.startSpeed = 4.0f;
    s.gravityModifier = 1.0f;
    s.startColor = Vec4(1, 0.5f, 0, 1);
    s.colorOverLifetime.keys = {{0.0f, Vec4(1)}, {1.0f, Vec4(1, 1, 1, 0)}};
    s.sizeOverLifetime.keys = {{0.0f, 1.0f}, {1.0f, 3.0f}};
    auto& ps = object.AddComponent<ParticleSystem>(s);
    Frames(60); // half its life
    const Particle& p = ps.particles().at(0);
    EXPECT_NEAR(p.position.z, 4.0f, 0.01f); // along the forward axis
    EXPECT_NEAR(p.velocity.y, -9.81f, 0.01f);
    EXPECT_NEAR(p.color.a, 0.5f, 0.02f);
    EXPECT_NEAR(p.color.g, 0.5f, 1e-4f);
    EXPECT_NEAR(p.size, 2.0f, 0.04f);
}

TEST_F(ParticleSystemTest, DisablingClearsAndEnablingPlaysAgain) {
    auto& ps = object.AddComponent<ParticleSystem>(Burst(8, 5.0f));
    Frames(5);
    object.SetActive(false);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
    object.SetActive(true);
    EXPECT_EQ(ps.particleCount(), 8);
}

TEST_F(ParticleSystemTest, ParticlesDrawFromTheEffectsStreamAndLeaveTheGamesAlone) {
    // The copies keep both streams' states, so a later draw from a copy is what the live stream
    // would give had nobody drawn from it.
    const Random gameBefore = rt.random;
    const Random effectsBefore = rt.effectsRandom;
    ParticleSettings s = Burst(40, ParticleRange(0.5f, 2.0f));
    s.shape = EmitShape::Sphere;
    s.startSpeed = ParticleRange(1.0f, 3.0f);
    s.rateOverTime = 30.0f;
    object.AddComponent<ParticleSystem>(s);
    Frames(30);
    Random game = gameBefore;
    EXPECT_EQ(rt.random.NextUInt(), game.NextUInt()) << "the game's stream moved with what was drawn";
    Random effects = effectsBefore;
    EXPECT_NE(rt.effectsRandom.NextUInt(), effects.NextUInt()) << "the particles drew from somewhere else";
}

namespace {

// Turns what only shows off for a scope.
struct Unseen {
    Unseen() { Renderer::visualsShown = false; }
    // Sets true whatever the flag was before, so these scopes must not be nested. Copying is
    // deleted because the end of a copy would show visuals again too early.
    ~Unseen() { Renderer::visualsShown = true; }
    Unseen(const Unseen&) = delete;
    Unseen& operator=(const Unseen&) = delete;
};

// A system's life frame by frame: how many particles, their remaining lifetimes, whether it plays, and
// where the effects' stream stands afterwards.
struct Life {
    std::vector<int> counts;
    std::vector<std::vector<float>> lifetimes;
    std::vector<bool> playing;
    uint32_t nextEffectsDraw = 0;
};

} // namespace

TEST_F(ParticleSystemTest, UnseenSystemsLiveExactlyAsLongAsShownOnesWithTheSameDraws) {
    struct Case {
        const char* name;
        EmitShape shape;
        SimulationSpace space;
        bool ranged; // lifetimes, speeds, sizes and rotations picked from ranges
        bool looping;
        float gravity;
    };
    const Case cases[] = {
        {"a cone burst with ranges", EmitShape::Cone, SimulationSpace::World, true, false, 0.0f},
        {"a sphere stream in local space", EmitShape::Sphere, SimulationSpace::Local, true, true, 1.0f},
        {"a point with fixed values", EmitShape::Point, SimulationSpace::World, false, true, 0.5f},
        {"a point with ranges", EmitShape::Point, SimulationSpace::Local, true, false, 0.0f},
    };
    for (const Case& c : cases) {
        ParticleSettings s = Burst(30, c.ranged ? ParticleRange(0.2f, 1.5f) : ParticleRange(0.7f), c.space);
        s.shape = c.shape;
        s.looping = c.looping;
        // On top of the 30 from the first burst, 25 per second reach the cap of 40 after about 0.4
        // s, before the fixed lifetime of 0.7 s lets anything die.
        s.rateOverTime = 25.0f;
        s.maxParticles = 40; // the cap is met, so which particles die first matters
        s.gravityModifier = c.gravity;
        s.bursts.push_back(ParticleBurst{0.5f, 12, 2, 0.2f});
        if (c.ranged) {
            s.startSpeed = ParticleRange(1.0f, 4.0f);
            s.startSize = ParticleRange(0.5f, 1.0f);
            s.startRotation = ParticleRange(0.0f, 360.0f);
        }
        auto live = [&](bool shown) {
            // Filled only for the unseen run: the flag is off before the system is made and on
            // again when the lambda returns.
            std::optional<Unseen> unseen;
            if (!shown) unseen.emplace();
            // Both runs must begin at the same point of the stream; otherwise the second would go
            // on from where the first left it.
            rt.effectsRandom.Seed(99);
            GameObject& holder = scene.CreateObject("Holder");
            holder.transform().SetPosition(Vec3(2, 3, 4));
            auto& ps = holder.AddComponent<ParticleSystem>(s);
            Life life;
            for (int frame = 0; frame < 150; ++frame) {
                Frame();
                holder.transform().SetPosition(Vec3(2.0f + 0.1f * float(frame), 3, 4));
                life.counts.push_back(ps.particleCount());
                life.playing.push_back(ps.isPlaying());
                // Read now and then: reading an unseen system's particles takes them in.
                if (frame % 50 == 40) {
                    // Frames 40, 90 and 140 are sampled. In the frames between, the lifetimes are
                    // left unread, so an unseen system has a long stretch to catch up on.
                    std::vector<float> left;
                    for (const Particle& p : ps.particles()) left.push_back(p.remainingLifetime);
                    life.lifetimes.push_back(left);
                }
            }
            life.nextEffectsDraw = rt.effectsRandom.NextUInt();
            holder.SetActive(false); // out of the next run at once
            scene.Destroy(holder);
            return life;
        };
        const Life shown = live(true);
        const Life unseen = live(false);
        SCOPED_TRACE(c.name);
        // Compared without tolerance, lifetimes included: both runs must make the same draws in
        // the same order, not merely similar ones.
        EXPECT_EQ(unseen.counts, shown.counts);
        EXPECT_EQ(unseen.lifetimes, shown.lifetimes);
        EXPECT_EQ(unseen.playing, shown.playing);
        EXPECT_EQ(unseen.nextEffectsDraw, shown.nextEffectsDraw) << "the effects' stream went another way";
    }
}
