/*
 * Checks when routines resume, who stops them and which clock their waits follow. Host offers one
 * routine for each kind of wait, which records the frame it resumed in or leaves marks in order.
 * Starting a routine runs it at once up to its first wait, and frames then carry it on, so
 * expected counts depend on whether it was started inside a frame or between two. The closing test
 * leaves routines aside and checks the clock over a whole day.
 */
#include "EngineFixture.h"
#include "engine/GameTime.h"

using namespace orrivex::engine;
using orrivex::engine::test::EngineTest;

namespace {

struct Host : Component {
    // -1 means not resumed yet; the frame loop in the first test runs until this changes.
    int resumedAt = -1;
    std::vector<std::string> marks;
    Routine Seconds(float s) {
        co_await WaitSeconds(s);
        resumedAt = GameTime::Instance->frameCount;
    }
    Routine Frames(int n) {
        co_await WaitFrames(n);
        resumedAt = GameTime::Instance->frameCount;
    }
    Routine Until(bool* flag) {
        // The pointer is copied into the condition, so the flag itself must outlive the routine.
        co_await WaitUntil([flag] { return *flag; });
        resumedAt = GameTime::Instance->frameCount;
    }
    Routine EndFrame() {
        co_await EndOfFrame();
        resumedAt = GameTime::Instance->frameCount;
        marks.push_back("end");
    }
    Routine Fixed() {
        co_await NextFixedStep();
        resumedAt = GameTime::Instance->frameCount;
    }
    Routine Child() {
        marks.push_back("child-start");
        co_await WaitFrames(2);
        marks.push_back("child-end");
    }
    Routine Parent() {
        marks.push_back("parent-start");
        // The parent goes on in the frame in which the child ends: started in frame 1, the child's
        // two-frame wait brings both to their end in frame 3.
        co_await Child();
        marks.push_back("parent-end");
        resumedAt = GameTime::Instance->frameCount;
    }
    Routine Forever(int* ticks) {
        for (;;) {
            // Counts before waiting, so the start itself makes one tick.
            ++*ticks;
            co_await NextFrame();
        }
    }
};

class RoutineTest : public EngineTest {
protected:
    Host& MakeHost() {
        auto& h = scene.CreateObject("Host").AddComponent<Host>();
        Frame(); // frame 1: started
        return h;
    }
};

} // namespace

TEST_F(RoutineTest, EachWaitResumesOnItsFrame) {
    // Started during frame 1 (time 1/60): seconds count from there.
    struct Case {
        const char* name;
        std::function<Routine(Host&)> make;
        int expectedFrame;
    };
    bool flag = false;
    // Half a second from 1/60 s ends at 31/60 s, which is frame 31; a wait of 3 frames from frame
    // 1 ends in frame 4.
    std::vector<Case> cases = {
        {"0.5 s", [](Host& h) { return h.Seconds(0.5f); }, 31},
        {"0 s waits a frame", [](Host& h) { return h.Seconds(0.0f); }, 2},
        {"1 frame", [](Host& h) { return h.Frames(1); }, 2},
        {"3 frames", [](Host& h) { return h.Frames(3); }, 4},
        {"end of frame", [](Host& h) { return h.EndFrame(); }, 1},
        {"fixed step", [](Host& h) { return h.Fixed(); }, 2}, // fixed step 0.02 s: the first one falls in frame 2
        {"nested", [](Host& h) { return h.Parent(); }, 3},
        {"until", [&flag](Host& h) { return h.Until(&flag); }, 6},
    };
    for (auto& c : cases) {
        // A runtime of its own for each case starts the frame count afresh, so the expected frames
        // do not depend on the cases before.
        Runtime local;
        local.clock.Set(DateTime(2027, 1, 5, 10, 0, 0, DateTimeKind::Utc));
        auto& h = local.scene.CreateObject("Host").AddComponent<Host>();
        flag = false;
        // Start inside frame 1's Update, as game code would.
        struct Starter : Component {
            std::function<Routine(Host&)> make;
            Host* host = nullptr;
            bool done = false;
            void Update() override {
                if (!done) {
                    // Set before starting, so later updates do not start the routine again.
                    done = true;
                    StartRoutine(make(*host));
                }
            }
        };
        auto& s = local.scene.CreateObject("Starter").AddComponent<Starter>();
        s.make = c.make;
        s.host = &h;
        for (int f = 1; f <= 40 && h.resumedAt < 0; ++f) {
            // Raised before frame 6 runs, so the condition first holds in that frame. A routine
            // that never resumes leaves -1 after 40 frames and fails the check.
            if (f == 6) flag = true;
            local.Frame(1.0f / 60.0f);
        }
        EXPECT_EQ(h.resumedAt, c.expectedFrame) << c.name;
    }
}

TEST_F(RoutineTest, ARoutineRunsAtOnceUntilItsFirstWait) {
    auto& h = MakeHost();
    h.StartRoutine(h.Parent());
    EXPECT_EQ(h.marks, (std::vector<std::string>{"parent-start", "child-start"}));
    Frames(2);
    EXPECT_EQ(h.marks.back(), "parent-end");
}

TEST_F(RoutineTest, RoutinesStopWithTheirOwnersObjectAndDestruction) {
    auto& h = MakeHost();
    int ticks = 0;
    h.StartRoutine(h.Forever(&ticks));
    Frames(3);
    // One tick from the start and one from each of the 3 frames.
    EXPECT_EQ(ticks, 4);
    h.gameObject().SetActive(false);
    Frames(3);
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(scene.routines().Count(), 0);
    h.gameObject().SetActive(true);
    h.StartRoutine(h.Forever(&ticks));
    scene.Destroy(h.gameObject());
    Frames(2);
    // The second routine adds only the tick of its start, as its owner is destroyed before another
    // frame.
    EXPECT_EQ(ticks, 5);
    EXPECT_EQ(scene.routines().Count(), 0);
}

TEST_F(RoutineTest, StopByHandleAndFromInsideItself) {
    auto& h = MakeHost();
    int ticks = 0;
    RoutineHandle handle = h.StartRoutine(h.Forever(&ticks));
    EXPECT_TRUE(scene.routines().IsRunning(handle));
    h.StopRoutine(handle);
    // StopRoutine also clears the handle passed to it.
    EXPECT_FALSE(handle);
    Frames(2);
    EXPECT_EQ(ticks, 1);

    struct SelfStopper : Component {
        RoutineHandle me;
        int after = 0;
        Routine Run() {
            // This wait lets the caller store the handle in me first; StartRoutine returns only
            // once the routine has reached it.
            co_await NextFrame();
            StopRoutine(me); // the frame is freed at a safe point, not under our feet
            // Still runs after the stop, as the routine goes on to its next wait; the increment
            // after that wait is not reached.
            ++after;
            co_await NextFrame();
            ++after;
        }
    };
    auto& s = scene.CreateObject("S").AddComponent<SelfStopper>();
    Frame();
    s.me = s.StartRoutine(s.Run());
    Frames(3);
    EXPECT_EQ(s.after, 1);
    EXPECT_EQ(scene.routines().CountFor(&s), 0);
}

TEST_F(RoutineTest, AnInactiveObjectCannotStartARoutine) {
    auto& h = MakeHost();
    h.gameObject().SetActive(false);
    int ticks = 0;
    EXPECT_FALSE(h.StartRoutine(h.Forever(&ticks)));
    // Not even the part before the first wait has run.
    EXPECT_EQ(ticks, 0);
}

TEST_F(RoutineTest, RealtimeWaitsIgnoreTheTimeScale) {
    struct R : Component {
        int scaled = -1, real = -1;
        Routine A() {
            co_await WaitSeconds(1.0f);
            scaled = GameTime::Instance->frameCount;
        }
        Routine B() {
            co_await WaitSecondsRealtime(1.0f);
            real = GameTime::Instance->frameCount;
        }
    };
    auto& r = scene.CreateObject("R").AddComponent<R>();
    rt.time.timeScale = 0.5f;
    // Both start before any frame, at time 0. At half speed, one scaled second takes 2 s of
    // frames, 120 of them, against 60 for the real one.
    r.StartRoutine(r.A());
    r.StartRoutine(r.B());
    Frames(130);
    EXPECT_EQ(r.real, 60);
    EXPECT_EQ(r.scaled, 120);
}

namespace {

// A day of 1/60 s frames: the clock must not drift, and a wait late in the day lasts what it says.
TEST(GameClock, ADayOfFramesAddsUpAndWaitsStayTrue) {
    GameTime time;
    // 5,184,000 frames. Near 86400 a float moves in steps of 1/128 s, about half a frame, so a sum
    // kept in float would drift.
    const int frames = 24 * 3600 * 60;
    for (int i = 0; i < frames; ++i) time.BeginFrame(1.0f / 60.0f);
    EXPECT_NEAR(time.unscaledTimeAsDouble, 86400.0, 0.01);
    EXPECT_NEAR(time.time, 86400.0f, 0.01f);
    // Taken in double, since the float time is too coarse here for the 1e-6 tolerance.
    const double start = time.timeAsDouble;
    for (int i = 0; i < 60; ++i) time.BeginFrame(1.0f / 60.0f);
    EXPECT_NEAR(time.timeAsDouble - start, 1.0, 1e-6);
}

} // namespace
