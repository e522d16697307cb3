/*
 * Drives an Animator on one scene object and checks its state machine, clip events and curves by
 * stepping frames. A small controller built in code is set before each test; the tests then set
 * triggers and parameters or call Play, let time pass at 60 frames a second, and read back the
 * state info, the transforms or the event names a recorder on the same object heard. A trigger is
 * given a frame before its effect is checked, while Play shows in the state info at once. Expected
 * values are worked out from the frame count, so changing a clip length or a frame count means
 * working them out again.
 */
#include "EngineFixture.h"

#include "engine/Animator.h"
#include "engine/AnimatorControllerBuilder.h"
#include "engine/Log.h"

using namespace orrivex::engine;
using orrivex::engine::test::EngineTest;

namespace {

// Keeps the event names in the order they arrive, so a test can check the order as well as the
// number. It hears events by sitting on the same object as the Animator.
struct EventRecorder : Component {
    std::vector<std::string> heard;
    void OnAnimationEvent(const std::string& name) override { heard.push_back(name); }
    int Count(const std::string& name) const { return int(std::count(heard.begin(), heard.end(), name)); }
};

// Idle loops; "Attack" plays once on the trigger and goes back to Idle at its end.
std::shared_ptr<AnimatorController> Fighter() {
    // The chain depends on its order: SpeedParameter and Event belong to the state named just
    // before them, and OnTrigger, Duration and ExitTime to the transition just before them. Pace
    // is declared with its default of 1, while the two triggers are named only where they are
    // used. The transition to Death has no Duration, and the tests expect it to cut over within
    // one frame.
    return AnimatorControllerBuilder("Fighter")
        .Float("Pace", 1.0f)
        .State("Idle", 1.0f, true)
        .SpeedParameter("Pace")
        .State("Attack", 0.5f)
        .Event(0.25f, "Strike")
        .State("Death", 1.0f)
        .Transition("Idle", "Attack")
        .OnTrigger("Attack")
        .Duration(0.1f)
        .Transition("Attack", "Idle")
        .ExitTime(1.0f)
        .AnyState("Death")
        .OnTrigger("Die")
        .Build();
}

// The member initialisers run before the constructor's body and in the order declared, so the
// object must stay above the two components that are added to it.
class AnimatorTest : public EngineTest {
protected:
    AnimatorTest() {
        animator.SetController(Fighter());
        // Every test therefore starts with Idle one frame old, not at time zero.
        Frame();
    }
    // During a blend the current state is still the one being left, so this becomes true for the
    // target only when the blend is over.
    bool In(const char* state) const { return animator.GetCurrentAnimatorStateInfo(0).IsName(state); }

    GameObject& object = scene.CreateObject("Fighter");
    Animator& animator = object.AddComponent<Animator>();
    EventRecorder& recorder = object.AddComponent<EventRecorder>();
};

} // namespace

TEST_F(AnimatorTest, TriggerBlendsIntoItsStateAndExitTimeReturns) {
    ASSERT_TRUE(In("Idle"));
    animator.SetTrigger("Attack");
    animator.SetTrigger("Attack"); // set twice, taken once
    Frame();
    EXPECT_TRUE(animator.IsInTransition(0));
    EXPECT_TRUE(In("Idle"));
    EXPECT_TRUE(animator.GetNextAnimatorStateInfo(0).IsName("Attack"));
    EXPECT_FALSE(animator.IsTriggerSet("Attack"));

    // 0.1 s of blending at 60 frames a second.
    EXPECT_TRUE(RunUntil(10, [&] { return !animator.IsInTransition(0); }));
    EXPECT_TRUE(In("Attack"));
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).shortNameHash, Animator::StringToHash("Attack"));
    // A state answers to its plain name and to the name with its layer in front.
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Attack"));

    // The attack started with the trigger, so it is over 0.5 s after it.
    int frames = 0;
    EXPECT_TRUE(RunUntil(60, [&] {
        ++frames;
        return In("Idle");
    }));
    // The attack lasts 0.5 s, which is 30 frames from the trigger. About 6 of them went by in the
    // blend before this count began, which leaves 24 or 25.
    EXPECT_NEAR(frames, 25, 2);
    EXPECT_EQ(recorder.Count("Strike"), 1);
    Frames(60);
    EXPECT_TRUE(In("Idle")) << "the trigger was consumed once";
}

TEST_F(AnimatorTest, LoopingClipSendsItsEventOncePerPass) {
    auto controller =
        AnimatorControllerBuilder("Walker").State("Walk", 0.5f, true).Event(0.25f, "Step").Event(0.0f, "Start").Build();
    animator.SetController(controller);
    Frames(90); // 1.5 s: passes start at 0, 0.5 and 1.0
    // Step falls at 0.25, 0.75 and 1.25 s. Start sits on the seam between passes, where it could
    // easily be sent twice or missed; the pass due at 1.5 s must not be counted yet.
    EXPECT_EQ(recorder.Count("Step"), 3);
    EXPECT_EQ(recorder.Count("Start"), 3);
    // The normalised time of a looping state keeps the passes it has done: 1.5 s over a 0.5 s clip
    // is 3.0, not 0.
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 3.0f, 0.02f);
}

TEST_F(AnimatorTest, EventsGoOnlyToEnabledComponents) {
    recorder.SetEnabled(false);
    auto& second = object.AddComponent<EventRecorder>();
    animator.SetTrigger("Attack");
    // 40 frames are about 0.67 s, well past the Strike at 0.25 s.
    Frames(40);
    EXPECT_TRUE(recorder.heard.empty());
    EXPECT_EQ(second.Count("Strike"), 1);
}

TEST_F(AnimatorTest, PlayFromANormalizedTimeSkipsEarlierEvents) {
    auto controller = AnimatorControllerBuilder("Once")
                          .State("Idle", 1.0f, true)
                          .State("Swing", 1.0f)
                          .Event(0.25f, "Early")
                          .Event(0.75f, "Late")
                          .Build();
    animator.SetController(controller);
    // The time is a fraction of the clip, which lasts 1 s here, so play starts at 0.5 s, between
    // the two events.
    animator.Play("Swing", 0, 0.5f);
    EXPECT_TRUE(In("Swing"));
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    Frames(60);
    EXPECT_EQ(recorder.heard, std::vector<std::string>{"Late"});
    // A state that does not loop counts on past its end while holding its last pose.
    EXPECT_GT(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 1.4f);

    // An explicit time restarts a state even when it is already the current one. 20 frames then
    // reach 0.33 s, past Early at 0.25 s.
    animator.Play("Swing", 0, 0.0f);
    Frames(20);
    EXPECT_EQ(recorder.Count("Early"), 1);
    float t = animator.GetCurrentAnimatorStateInfo(0).normalizedTime;
    animator.Play("Swing"); // already playing: carries on
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, t);
}

TEST_F(AnimatorTest, StateSpeedParameterAndAnimatorSpeedMultiply) {
    animator.SetFloat("Pace", 2.0f);
    animator.speed = 0.5f;
    // Idle has already run in the constructor, so it is put back to zero to make the 30 frames
    // below count exactly. The speeds multiply to 2 x 0.5 = 1, and half a second is half the clip.
    animator.Play("Idle", 0, 0.0f);
    Frames(30);
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).length, 1.0f);
    animator.speed = 0.25f;
    // The reported length is the time the state takes at its present speed: 1 s / (2 x 0.25) = 2
    // s. It follows a change of speed without waiting for a frame.
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).length, 2.0f);
    rt.time.timeScale = 0.0f; // paused game time holds the animation
    Frames(10);
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 0.01f);
}

TEST_F(AnimatorTest, AnyStateTriggerInterruptsAndDoesNotRestartItself) {
    animator.SetTrigger("Attack");
    Frame();
    ASSERT_TRUE(animator.IsInTransition(0));
    // Sent in the middle of the blend from Idle to Attack, which must be dropped rather than
    // finished first.
    animator.SetTrigger("Die");
    Frame();
    EXPECT_TRUE(In("Death"));
    EXPECT_FALSE(animator.IsInTransition(0));
    Frames(30);
    animator.SetTrigger("Die");
    Frame();
    // About 31 frames have passed in Death, a little over 0.5 of its 1 s clip; a restart would
    // have put this back near zero.
    EXPECT_GT(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f) << "no transition to itself";
    EXPECT_TRUE(animator.IsTriggerSet("Die")) << "an unused trigger stays set";
}

TEST_F(AnimatorTest, ReenablingStartsOverFromTheDefaults) {
    animator.SetFloat("Pace", 3.0f);
    animator.Play("Death", 0, 0.0f);
    // No frame is stepped between the two calls or before the checks, so the reset has to happen
    // in the switching itself.
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_TRUE(In("Idle"));
    EXPECT_FLOAT_EQ(animator.GetFloat("Pace"), 1.0f);
}

TEST_F(AnimatorTest, CurvesMoveTheNamedChild) {
    // Curve paths start at the animator's own object, which the path leaves out, and name each
    // child on the way down. The empty path in the second curve is the object itself.
    auto& arm = scene.CreateObject("Arm", &scene.CreateObject("Body", &object));
    auto controller =
        AnimatorControllerBuilder("Waver")
            .State("Wave", 1.0f, true)
            .Curve("Body/Arm", CurveProperty::LocalPosition, {{0.0f, Vec3(0, 0, 0)}, {1.0f, Vec3(0, 2, 0)}})
            .Curve("", CurveProperty::LocalScale, {{0.0f, Vec3(1)}, {1.0f, Vec3(3)}})
            .Build();
    animator.SetController(controller);
    Frames(30);
    // Half way through the clip, y is half way from 0 to 2 and the scale half way from 1 to 3.
    EXPECT_NEAR(arm.transform().localPosition().y, 1.0f, 0.05f);
    EXPECT_NEAR(object.transform().localScale().x, 2.0f, 0.05f);
}

// A clip that does not loop holds its last pose: set again every frame over whatever else moved the
// object, and left for another state's pose at once, even one at the same clip time.
TEST_F(AnimatorTest, AHeldPoseIsSetAgainAndAnotherStateTakesOverAtOnce) {
    auto controller = AnimatorControllerBuilder("Lifter")
                          .State("Up", 0.25f)
                          .Curve("", CurveProperty::LocalPosition, {{0.0f, Vec3(0)}, {0.25f, Vec3(0, 2, 0)}})
                          .Curve("", CurveProperty::LocalEulerAngles, {{0.0f, Vec3(0)}, {0.25f, Vec3(0, 90, 0)}})
                          .State("Down", 0.25f)
                          .Curve("", CurveProperty::LocalPosition, {{0.0f, Vec3(0, -1, 0)}, {0.25f, Vec3(0, -1, 0)}})
                          .Curve("", CurveProperty::LocalEulerAngles, {{0.0f, Vec3(0, 45, 0)}, {0.25f, Vec3(0, 45, 0)}})
                          .Build();
    animator.SetController(controller);
    // Twice the length of the clip, so Up has ended and is holding its last pose.
    Frames(30);
    Transform& t = object.transform();
    EXPECT_FLOAT_EQ(t.localPosition().y, 2.0f);
    EXPECT_NEAR(t.localEulerAngles().y, 90.0f, 1e-3f);
    t.SetLocalPosition(Vec3(5, 5, 5));
    t.SetLocalEulerAngles(Vec3(0, 10, 0));
    Frame();
    EXPECT_EQ(t.localPosition(), Vec3(0, 2, 0));
    EXPECT_NEAR(t.localEulerAngles().y, 90.0f, 1e-3f);
    // The end of Down is at 0.25 s, the same clip time at which Up is held. Skipping the curves
    // because the clip time has not changed would leave the object at y = 2.
    animator.Play("Down", 0, 1.0f);
    Frame();
    EXPECT_EQ(t.localPosition(), Vec3(0, -1, 0));
    EXPECT_NEAR(t.localEulerAngles().y, 45.0f, 1e-3f);
}

TEST_F(AnimatorTest, ClipsAreSharedSoAnEventAddedAtRunTimeReachesEveryUser) {
    auto shared = Fighter();
    auto& other = scene.CreateObject("Other");
    auto& otherAnimator = other.AddComponent<Animator>();
    auto& otherRecorder = other.AddComponent<EventRecorder>();
    animator.SetController(shared);
    otherAnimator.SetController(shared);
    ASSERT_EQ(animator.clips().size(), 3u);
    EXPECT_EQ(animator.clips()[0]->name, "Idle");
    // Added after both animators took the controller, so neither may work from a private copy of
    // the clip's events. Idle lasts 1 s, and the 60 frames pass 0.5 s once.
    animator.clips()[0]->AddEvent(0.5f, "Blink");
    Frames(60);
    EXPECT_EQ(recorder.Count("Blink"), 1);
    EXPECT_EQ(otherRecorder.Count("Blink"), 1);
}

TEST_F(AnimatorTest, MistakesAreLoggedNotFatal) {
    // Must exist before the controller is built, since the first two messages are logged during
    // the build.
    LogCapture log;
    auto controller = AnimatorControllerBuilder("Broken")
                          .State("A", 1.0f)
                          .Transition("A", "Nowhere")
                          .OnTrigger("Go")
                          .Transition("A", "A")
                          .When("Missing", ConditionMode::If)
                          .Duration(0.5f) // applies to the transition above
                          .Build();
    EXPECT_TRUE(log.Contains("Animator controller \"Broken\": transition to unknown state \"Nowhere\" left out",
                             LogLevel::Error));
    EXPECT_TRUE(log.Contains(
        "Animator controller \"Broken\": transition to \"A\" tests unknown parameter \"Missing\"; left out",
        LogLevel::Error));
    // Both transitions are dropped whole. One kept without its unknown condition could fire when
    // nobody asked for it.
    EXPECT_TRUE(controller->layers[0].states[0].transitions.empty());
    animator.SetController(controller);
    animator.SetTrigger("Nope");
    animator.SetTrigger("Nope");
    animator.Play("Nowhere");
    // Nope is set twice but warned about once; the second warning is for playing Nowhere, which
    // leaves the animator in A.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2) << "each unknown name once";
    EXPECT_TRUE(In("A"));
}
