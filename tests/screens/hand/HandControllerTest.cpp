/*
 * Checks the animated hand that points out a gesture, either a tap on an object or a stroke across
 * the screen. The fixture builds a canvas with a hand image and a ripple animator, puts the
 * controller on their layer and runs one frame. Tests then set the saved tutorial step, ask for a
 * gesture and read the controller's state, the image or the ripple's trigger. The step has to be
 * set before the gesture, because it decides whether a request is accepted.
 */
#include "core/data/GameDataController.h"
#include "core/data/PersistentData.h"
#include "core/util/EventManager.h"
#include "core/util/EventName.h"
#include "engine/Animator.h"
#include "engine/AnimatorControllerBuilder.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "screens/hand/HandController.h"

#include <gtest/gtest.h>

namespace orrivex::screens {

using battle::HandState;
using core::GameDataController;
namespace {

using namespace engine;
using core::data::TutorialState;

class HandControllerTest : public ::testing::Test {
protected:
    static constexpr float Dt = 1.0f / 60.0f;

    HandControllerTest() {
        // Set before the controller is created and cleared in the destructor, whose body runs
        // while gd is still alive.
        GameDataController::Instance = &gd;
        GameObject& canvas = ui::RectTransform::Create(rt.scene, "Canvas").gameObject();
        canvas.AddComponent<ui::Canvas>();
        ui::RectTransform& layer = ui::RectTransform::Create(rt.scene, "HandLayer", &canvas);
        layer.Stretch();
        ui::RectTransform& hand = ui::RectTransform::Create(rt.scene, "Hand", layer);
        hand.Place({0, 0}, {64, 64}, {0, 0});
        handImage = &hand.gameObject().AddComponent<ui::Image>();
        ui::RectTransform& tap = ui::RectTransform::Create(rt.scene, "TapAnim", layer);
        tap.Place({0, 0}, {64, 64}, {0, 0});
        ripple = &tap.gameObject().AddComponent<Animator>();
        // Has the trigger Tap but no transition that would use it up, so once set it stays set
        // until somebody resets it. That makes the cue visible to the tests.
        ripple->SetController(AnimatorControllerBuilder("Ripple").Trigger("Tap").State("Idle", 1.0f).Build());
        controller = &layer.gameObject().AddComponent<HandController>();
        target = &rt.scene.CreateObject("Target");
        // One frame in advance, so the components have started before a test makes its first
        // request.
        rt.Frame(Dt);
    }
    ~HandControllerTest() override { GameDataController::Instance = nullptr; }

    void SetTutorial(TutorialState s) { gd.persistentData.persistentPlayerData.tutorialState = s; }

    // Declared first and so destroyed last: the event manager and the game data go before the
    // scene does.
    Runtime rt;
    core::util::EventManager bus;
    GameDataController gd;
    ui::Image* handImage = nullptr;
    Animator* ripple = nullptr;
    HandController* controller = nullptr;
    GameObject* target = nullptr;
};

TEST_F(HandControllerTest, HintsFromPlayWaitForTheEndOfTheMainTutorialButTheTutorialsTapDoesNot) {
    SetTutorial(TutorialState::TapExplanation);
    // Both requests come from normal play and must leave the hand idle during TapExplanation. The
    // third is made in the same step and gets through because of its state, TutorialTap.
    controller->ShowHandAndMove({0.2f, 0.2f}, {0.3f, 0.0f}, HandState::MergeWeapons);
    controller->ShowHandAndTap(*target, {0, -30}, HandState::FightBoss, 0.6f);
    EXPECT_EQ(controller->handState, HandState::Inactive);
    EXPECT_FALSE(controller->IsAnimating());
    controller->ShowHandAndTap(*target, {0, 0}, HandState::TutorialTap, 0.2f);
    EXPECT_EQ(controller->handState, HandState::TutorialTap);
    EXPECT_TRUE(controller->IsAnimating());
}

TEST_F(HandControllerTest, AGestureRefusesEveryOtherUntilItIsHidden) {
    SetTutorial(TutorialState::Finished);
    controller->ShowHandAndMove({0.2f, 0.2f}, {0.3f, 0.0f}, HandState::MergeWeapons);
    // Refused while the stroke runs: the first gesture keeps the hand. After HideHand the same
    // request is made again and accepted.
    controller->ShowHandAndTap(*target, {0, -30}, HandState::FightBoss, 0.6f);
    EXPECT_EQ(controller->handState, HandState::MergeWeapons);
    controller->HideHand();
    controller->ShowHandAndTap(*target, {0, -30}, HandState::FightBoss, 0.6f);
    EXPECT_EQ(controller->handState, HandState::FightBoss);
}

TEST_F(HandControllerTest, HidingLeavesNoRippleCuePendingAndTheHandInvisible) {
    SetTutorial(TutorialState::Finished);
    controller->ShowHandAndTap(*target, {0, 0}, HandState::FightBoss, 0.6f);
    // A press takes 0.2 s; then the ripple is cued.
    rt.RunFrames(13, Dt);
    // Thirteen frames are about 0.217 s, just past the 0.2 s of the press, so the cue is set by
    // now.
    EXPECT_TRUE(ripple->IsTriggerSet("Tap"));
    controller->HideHand();
    // Without this reset the trigger would outlive the gesture and could start a ripple with no
    // hand to go with it.
    EXPECT_FALSE(ripple->IsTriggerSet("Tap"));
    EXPECT_FALSE(controller->IsAnimating());
    EXPECT_EQ(controller->handState, HandState::Inactive);
}

TEST_F(HandControllerTest, TheCastleFallingHidesTheHand) {
    SetTutorial(TutorialState::Finished);
    controller->ShowHandAndMove({0.2f, 0.2f}, {0.3f, 0.0f}, HandState::PlaceWeaponToPlatform);
    // Nobody calls HideHand here; the controller has to react to the event by itself.
    core::util::EventManager::TriggerEvent(core::util::EventName::CastleHealthDepleted);
    EXPECT_FALSE(controller->IsAnimating());
}

TEST_F(HandControllerTest, AStrokeMovesAcrossInOneSecondAndFadesAtTheEnd) {
    SetTutorial(TutorialState::Finished);
    // The second pair is a distance and not an end point: from 0.25 the hand travels 0.5 of the
    // width and ends at 0.75.
    controller->ShowHandAndMove({0.25f, 0.5f}, {0.5f, 0.0f}, HandState::MergeWeapons);
    auto* rect = ui::RectTransform::Of(handImage->gameObject());
    const Vec2 size = ui::RectTransform::Of(controller->gameObject())->size();
    // Read before any frame has run, so the hand must be at its starting point as soon as it is
    // asked for. Fractions count against the layer's size.
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 0.25f * size.x);
    rt.RunFrames(12 + 60, Dt); // the pause, then a second of movement
    // After 12 frames of pause (0.2 s) and 60 of movement (1 s) the hand has arrived and is still
    // opaque.
    EXPECT_NEAR(rect->anchoredPosition().x, 0.75f * size.x, 1.0f);
    EXPECT_NEAR(handImage->color.a, 1.0f, 0.05f);
    rt.RunFrames(15, Dt);
    // Fifteen frames, a quarter of a second, after the arrival the hand is about half faded.
    EXPECT_NEAR(handImage->color.a, 0.5f, 0.05f);
}

} // namespace
} // namespace orrivex::screens
