/*
 * Takes the tutorial overlay through its steps and checks what the player sees and can touch. A
 * test writes a step into the saved state and shows the overlay, which derives text, hand, target,
 * hole and reported event from it; a tap, a press or OnTutorialCompleted then moves the state on.
 * Further tests cover the field's touchable slots, the overlay's return after the back key, a game
 * resumed mid-tutorial and the delayed rate prompt. The loops over several steps hide the screens
 * between cases, so that a case does not inherit an open overlay.
 */
#include "TutorialFixture.h"
#include "core/data/PersistentData.h"
#include "core/data/SessionData.h"
#include "core/data/SlotData.h"
#include "core/data/StaticData.h"

#include <algorithm>
#include <cmath>

namespace orrivex::screens::test {

using core::GameController;
namespace {

// Goes through the steps in one table, with the step's number in the trace of a failure. The event
// list is cleared per row and compared as a whole, so an event reported twice fails just like a
// missing one.
TEST_F(TutorialScreenTest, EachStepShowsItsTextItsHandAndReportsItself) {
    struct Case {
        TutorialState state;
        const char* text; // the term shown, empty for none (the OK button and the box go with it)
        bool hand;        // the tutorial's own hand
        const char* target;
        const char* event;
    };
    const Case cases[] = {
        {TutorialState::Welcome1, "TutorialWelcome1", false, "", "tutorialStep1"},
        {TutorialState::Welcome2, "TutorialWelcome2", false, "", "tutorialStep2"},
        {TutorialState::PurchaseWeapon1, "", true, "BuyWeaponButton", "tutorialStep3"},
        {TutorialState::PurchaseWeapon2, "", true, "BuyWeaponButton", "tutorialStep4"},
        {TutorialState::MergeWeapons1, "TutorialMergeWeapons1", false, "", "tutorialStep5"},
        {TutorialState::MergeWeapons2, "", true, "Ballista", "tutorialStep6"},
        {TutorialState::Placement1, "TutorialPlacement1", false, "", "tutorialStep7"},
        {TutorialState::Placement2, "", true, "Ballista", "tutorialStep8"},
        {TutorialState::CrateSpawn, "", true, "Crate", "tutorialStep9"},
        {TutorialState::StoreButton, "", true, "WeaponStoreButton", "tutorialStep10"},
        {TutorialState::TapExplanation, "TutorialTapExplanation", false, "Enemy", "tutorialStep12"},
        {TutorialState::DamageTaken, "TutorialDamageTaken", false, "CastleHealthBar", "tutorialDamageTaken"},
        {TutorialState::Prestige1, "TutorialPrestige1", false, "", ""},
        {TutorialState::Prestige2, "", true, "CharacterButton", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.state));
        events.clear();
        // Puts a wrong target in place first. A step that forgets to set its own would otherwise
        // pass with the target left by the row before.
        TutorialScreenController::TargetObject = &ok->gameObject();
        Show(c.state);
        // One flag decides about box and button together: a step with text waits for OK, a step
        // without text waits for the player to do something.
        const bool hasText = *c.text != 0;
        EXPECT_EQ(Text(), c.text);
        EXPECT_EQ(tutorial->DescriptionContainer->activeSelf(), hasText);
        EXPECT_EQ(ok->gameObject().activeSelf(), hasText);
        EXPECT_EQ(tutorial->HandShown(), c.hand);
        if (*c.target) {
            // Guards the dereference below, since the target may be gone. Rows with an empty
            // target make no claim about it.
            ASSERT_TRUE(TutorialScreenController::TargetObject.Get());
            EXPECT_EQ(TutorialScreenController::TargetObject->name, c.target);
        }
        EXPECT_EQ(events, *c.event ? std::vector<std::string>{c.event} : std::vector<std::string>{});
        manager->HideAllScreens();
        Frame();
    }
}

TEST_F(TutorialScreenTest, TheBuyButtonTakesTheTapThroughTheOverlayAndMovesTheTutorialOn) {
    // Counted before the overlay adds its listener, so the end of the test can show that exactly
    // the old ones are left.
    const size_t ownListeners = buy->onClick.Count();
    Show(TutorialState::PurchaseWeapon1);
    ASSERT_NE(buy->GetComponent<ui::Canvas>(), nullptr) << "drawn and touched above the overlay";
    // Two taps beside the target, one on empty space and one on another real button. Both have to
    // be swallowed: no click counted, step unchanged.
    Tap(Elsewhere());
    Tap(*character);
    EXPECT_EQ(buyClicks, 0);
    EXPECT_EQ(State(), TutorialState::PurchaseWeapon1);

    Tap(*buy);
    EXPECT_EQ(buyClicks, 1);
    Frames(2);
    EXPECT_EQ(State(), TutorialState::PurchaseWeapon2);
    EXPECT_TRUE(Shown(*tutorial));
    // The second purchase step shows the overlay anew, so the next tap waits until it is open.
    WaitOpen();
    Tap(*buy);
    Frames(3);
    EXPECT_EQ(State(), TutorialState::MergeWeapons1);
    EXPECT_EQ(Text(), "TutorialMergeWeapons1");
    // The button is as it was: no override, and a click no longer advances anything.
    Frame();
    EXPECT_EQ(buy->GetComponent<ui::Canvas>(), nullptr);
    EXPECT_EQ(buy->onClick.Count(), ownListeners);
}

TEST_F(TutorialScreenTest, TheOkButtonAdvancesAccordingToTheStep) {
    struct Case {
        TutorialState from, to;
        bool overlayAfter;
    };
    // StoreButton maps to itself: OK does not complete that step, which waits for the store
    // button. The last three rows end a part of the tutorial and close the overlay; the others
    // keep it up for the following step.
    const Case cases[] = {
        {TutorialState::Welcome1, TutorialState::Welcome2, true},
        {TutorialState::MergeWeapons1, TutorialState::MergeWeapons2, true},
        {TutorialState::Placement1, TutorialState::Placement2, true},
        {TutorialState::StoreButton, TutorialState::StoreButton, true},
        {TutorialState::PurchaseFromStore, TutorialState::TapExplanation, true},
        {TutorialState::TapExplanation, TutorialState::MainTutorialFinished, false},
        {TutorialState::DamageTaken, TutorialState::Finished, false},
        {TutorialState::Prestige2, TutorialState::Finished, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.from));
        Show(c.from);
        // Called directly and not by a tap, because steps without text, such as StoreButton and
        // Prestige2, hide the OK button.
        tutorial->OnTutorialCompleted();
        Frames(3);
        EXPECT_EQ(State(), c.to);
        EXPECT_EQ(Shown(*tutorial), c.overlayAfter);
        manager->HideAllScreens();
        Frame();
    }
}

TEST_F(TutorialScreenTest, TheTapExplanationEndsAtTheFirstPressAnywhereAndLetsTheEnemyWalk) {
    Show(TutorialState::TapExplanation);
    EXPECT_TRUE(enemies->activeSelf());
    EXPECT_EQ(sharedHand->handState, screens::HandState::TutorialTap);
    // Press and release are given separate frames, so the press is handled on its own and not
    // merged with the release.
    rt.input.PointerDown(Elsewhere());
    Frame();
    rt.input.PointerUp(Elsewhere());
    EXPECT_EQ(State(), TutorialState::MainTutorialFinished);
    EXPECT_EQ(sharedHand->handState, screens::HandState::Inactive);
    EXPECT_FALSE(sharedHand->IsAnimating());
    // The state and the shared hand change at once, but the overlay takes time to close, so its
    // visibility is checked after the wait.
    WaitAllClosed();
    EXPECT_FALSE(Shown(*tutorial));
}

TEST_F(TutorialScreenTest, TheCircleShrinksOntoItsTargetAndTheHoleClosesWithTheOverlay) {
    Show(TutorialState::StoreButton);
    // 0.1 of the reference width, scaled to this 540-wide interface.
    EXPECT_NEAR(Radius(), 540.0f * 0.1f / 1125.0f, 1e-5f);
    // The hole is measured in a square of the screen's height, 960. The 540-wide interface sits in
    // its middle with 210 on either side, so a target at x = 70 lands at (70 + 210) / 960 =
    // 0.2917. The height needs no such shift: y is divided by 960.
    const Vec2 storeCentre = CentreOf(store->gameObject());
    const float x = storeCentre.x / 540.0f;
    EXPECT_NEAR(Centre().x, (x * 540.0f + (960.0f - 540.0f) / 2.0f) / 960.0f, 1e-4f);
    EXPECT_NEAR(Centre().y, storeCentre.y / 960.0f, 1e-4f);

    manager->HideAllScreens();
    Show(TutorialState::CrateSpawn);
    EXPECT_NEAR(Radius(), 0.1f, 1e-5f) << "not scaled with the aspect";

    // Part way through the animation the hole is still wide.
    manager->HideAllScreens();
    // Does what Show does but without its wait, which would let the circle finish shrinking before
    // it could be measured.
    State() = TutorialState::DamageTaken;
    TutorialScreenController::ShowTutorialScreen()->SetTutorial();
    // After five frames the radius must lie between 0.5 and 2, still far from the final 0.1. The
    // further 0.4 s have to complete the shrinking.
    Frames(5);
    EXPECT_GT(Radius(), 0.5f);
    EXPECT_LT(Radius(), 2.0f);
    Seconds(0.4f);
    EXPECT_NEAR(Radius(), 0.1f, 1e-5f);

    manager->HideAllScreens();
    // Checked without a frame in between: hiding has to close the hole immediately. A centre of
    // -100 lies far outside the 0 to 1 range, so no part of the screen is left open.
    EXPECT_EQ(Radius(), 0.0f);
    EXPECT_EQ(Centre(), Vec2(-100.0f, -100.0f));
}

TEST_F(TutorialScreenTest, TheMergeStepOpensOnlyItsSlotAndCirclesTheBallistaAndTheSlot) {
    Show(TutorialState::MergeWeapons2);
    // Reads the collider that FakeField switches, so this checks the call's effect on the slot
    // itself.
    auto touchable = [](const core::data::SlotData& s) { return s.model->GetComponent<Collider>()->enabled(); };
    // Slot 0 is closed although the ballista stands on it, since the weapon has a collider of its
    // own to be picked up by. Slot 1, the free one, is the one place it may be dropped.
    EXPECT_FALSE(touchable(gd.staticData.mergeSlots[0]));
    EXPECT_TRUE(touchable(gd.staticData.mergeSlots[1]));
    EXPECT_FALSE(touchable(gd.staticData.platformSlots[0]));
    EXPECT_FALSE(touchable(gd.staticData.platformSlots[1]));
    EXPECT_EQ(field->marks, std::vector<std::string>{"Ballista on"});
    EXPECT_EQ(tutorial->DragDestination(), gd.staticData.mergeSlots[1].model.Get());

    Camera* camera = Camera::Main(rt.scene);
    const Vec3 a = camera->WorldToViewportPoint(gd.persistentData.WeaponList[0]->model->transform().position());
    const Vec3 b = camera->WorldToViewportPoint(gd.staticData.mergeSlots[1].model->transform().position());
    // Turns a viewport x into the square's coordinate. The middle stays put, (270 + 210) / 960 =
    // 0.5, while the left edge 0 becomes 210 / 960 = 0.21875. Viewport y already is a fraction of
    // the height and is used as it is.
    const auto square = [](float v) { return (v * 540.0f + 210.0f) / 960.0f; };
    // The radius is the full distance between ballista and slot, measured from the midpoint. Both
    // points therefore lie half a radius from the centre, well inside the circle.
    EXPECT_NEAR(Radius(), std::hypot(square(a.x) - square(b.x), a.y - b.y), 1e-4f);
    EXPECT_NEAR(Centre().y, (a.y + b.y) / 2.0f, 1e-4f);

    // The hand strokes from the ballista to the slot and starts over.
    float least = 1e9f, most = -1e9f;
    // Records the extremes over 120 frames. The start values lie outside any screen, so the first
    // frame replaces both. The test wants the hand to reach both ends, whatever its position in a
    // given frame.
    for (int i = 0; i < 120; ++i) {
        Frame();
        least = std::min(least, tutorial->HandPosition().x);
        most = std::max(most, tutorial->HandPosition().x);
    }
    EXPECT_NEAR(least, a.x * 540.0f, 0.5f);
    EXPECT_NEAR(most, b.x * 540.0f, 0.5f);

    // Completing the step must take the mark off again, once, or the ballista would stay a
    // tutorial target.
    tutorial->OnTutorialCompleted();
    EXPECT_EQ(field->marks, (std::vector<std::string>{"Ballista on", "Ballista off"}));
}

// The back key closes the overlay like any screen, but a main tutorial step that still needs it gets
// it back once nothing else is on screen: the tutorial never ends in a dead end.
TEST_F(TutorialScreenTest, TheBackKeyClosesTheOverlayWhichComesBackAtTheSameStep) {
    Show(TutorialState::Welcome2);
    Escape();
    WaitAllClosed();
    EXPECT_EQ(State(), TutorialState::Welcome2);
    EXPECT_FALSE(Shown(*tutorial));
    // Waits the manager's own delay plus a margin of 0.2 s, so the test follows if the constant
    // changes.
    Seconds(screens::ScreenManager::TutorialReturnSeconds + 0.2f);
    EXPECT_TRUE(Shown(*tutorial));
    EXPECT_EQ(State(), TutorialState::Welcome2);
    // The same event appears twice because the returning overlay sets up the step afresh and
    // reports it again.
    EXPECT_TRUE(events == (std::vector<std::string>{"tutorialStep2", "tutorialStep2"}));
    // After the main tutorial a closed overlay stays closed.
    manager->HideAllScreens();
    State() = TutorialState::MainTutorialFinished;
    Seconds(2.0f);
    EXPECT_FALSE(Shown(*tutorial));
}

// The manager remembers which of its children are screens; a screen that joins later, and one that
// is destroyed, must count from the next frame on.
TEST_F(TutorialScreenTest, ScreensAddedOrDestroyedLaterCountForTheOverlaysReturn) {
    Show(TutorialState::Welcome2);
    Escape();
    WaitAllClosed();
    // Gives the manager a frame with the old set of children, so that the screen created next
    // really is a late arrival.
    Frame();
    GameObject& late = ui::RectTransform::Create(rt.scene, "LateScreen", &manager->gameObject()).gameObject();
    late.AddComponent<BaseScreenController>();
    late.SetActive(true);
    Seconds(screens::ScreenManager::TutorialReturnSeconds + 0.2f);
    EXPECT_FALSE(Shown(*tutorial)) << "a screen on show holds the overlay back";
    // Destroyed while still active and without being hidden first. The manager must drop it from
    // its account, or the overlay would be held back for good.
    rt.scene.Destroy(late);
    Seconds(screens::ScreenManager::TutorialReturnSeconds + 0.2f);
    EXPECT_TRUE(Shown(*tutorial)) << "with the screen gone the overlay comes back";
    EXPECT_EQ(State(), TutorialState::Welcome2);
}

TEST_F(TutorialScreenTest, AGameStartedMidTutorialShowsTheStepItResumesAt) {
    State() = TutorialState::CrateSpawn;
    // A second game controller stands for the restarted game. Its hook is set before any frame
    // runs, so it is there when the controller looks at the saved step.
    auto& restarted = rt.scene.CreateObject("RestartedGame").AddComponent<GameController>();
    restarted.hooks.showTutorialScreen = [] {
        if (auto* t = TutorialScreenController::ShowTutorialScreen()) t->SetTutorial();
    };
    Seconds(0.6f);
    // The saved CrateSpawn is not repeated: the game resumes one step further, at the store
    // button, and the overlay points there.
    EXPECT_EQ(State(), TutorialState::StoreButton);
    EXPECT_TRUE(Shown(*tutorial));
    EXPECT_EQ(TutorialScreenController::TargetObject.Get(), &store->gameObject());
}

} // namespace
} // namespace orrivex::screens::test

namespace orrivex::screens::test {
namespace {

// Notes the presses that reach a world object.
class PressCounter : public Component {
public:
    int presses = 0;
    // Counts on the press and not on a completed click, so a touch shows up as soon as it reaches
    // the object.
    void OnPointerDown(const PointerEvent&) override { ++presses; }
};

TEST_F(TutorialScreenTest, OnlyTouchesInsideTheCircleReachTheBattlefield) {
    auto& crate = rt.scene.FindWithTag("Crate")->AddComponent<PressCounter>();
    auto& ballista = gd.persistentData.WeaponList[0]->model->AddComponent<PressCounter>();
    // The circle lies around the crate with a radius of 0.1. The ballista, 2 units left of it and
    // 2 below, is outside.
    Show(TutorialState::CrateSpawn);
    Camera* camera = Camera::Main(rt.scene);
    auto screenOf = [&](Component& c) {
        // Projects the object's centre to the screen and drops the depth, which a tap has no use
        // for.
        const Vec3 p = camera->WorldToScreenPoint(c.transform().position());
        return Vec2(p.x, p.y);
    };
    Tap(screenOf(ballista));
    EXPECT_EQ(ballista.presses, 0) << "outside the circle the overlay takes the touch";
    Tap(screenOf(crate));
    EXPECT_EQ(crate.presses, 1);
    // With the overlay gone the shared blocker takes touches again.
    manager->HideAllScreens();
    EXPECT_TRUE(blocker->GetComponent<ui::Image>()->raycastTarget);
}

TEST_F(TutorialScreenTest, TheRatePromptIsQueuedEightSecondsAfterItBecameDue) {
    int queued = 0;
    // Replaces the queueing with a counter, so the test sees when the prompt is asked for without
    // needing the prompt itself.
    manager->hooks.queueRateScreen = [&] { ++queued; };
    gd.sessionData.showRateScreen = true;
    // Checked once a second, then 8 s: between 8 and 9 s after it became due.
    Seconds(7.9f);
    EXPECT_EQ(queued, 0);
    EXPECT_FALSE(gd.sessionData.showRateScreen) << "taken at the next check";
    // Makes 9.1 s in total, just past the latest moment of 9 s.
    Seconds(1.2f);
    EXPECT_EQ(queued, 1);
    // With the flag taken there is nothing left to queue, so 20 s more must not add a second
    // prompt. Setting it again starts a new round, and 10 s cover its longest delay.
    Seconds(20.0f);
    EXPECT_EQ(queued, 1);
    gd.sessionData.showRateScreen = true;
    Seconds(10.0f);
    EXPECT_EQ(queued, 2);
}

} // namespace
} // namespace orrivex::screens::test
