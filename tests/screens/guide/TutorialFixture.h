// The tutorial overlay as the game lays it out, the main screen's three buttons on a game controller
// with a stand-in level generator, and a camera over a small field: two merge and two platform slots,
// a ballista, a crate and an enemy, each with a box collider.
#pragma once

#include "GuideFixture.h"
#include "core/data/PersistentData.h"
#include "core/data/SlotData.h"
#include "core/data/StaticData.h"
#include "core/data/WeaponInstance.h"

#include "core/data/TutorialState.h"
#include "core/game/GameController.h"
#include "engine/Animator.h"
#include "engine/AnimatorControllerBuilder.h"
#include "engine/Camera.h"
#include "engine/Physics.h"
#include "engine/i18n/Localize.h"
#include "screens/hand/HandController.h"
#include "screens/tutorial/TutorialFieldPort.h"
#include "screens/tutorial/TutorialOverlayImage.h"
#include "screens/tutorial/TutorialScreenController.h"

#include <algorithm>
#include <cmath>

namespace orrivex::screens::test {

using core::GameController;
using core::LevelGeneratorPort;

using namespace engine;
using core::data::TutorialState;
using screens::TutorialScreenController;

// The level generator's side of the tutorial: notes the marks.
class FakeField : public Component, public screens::TutorialFieldPort, public LevelGeneratorPort {
public:
    // A free merge slot keeps the buy button interactable.
    int FindEmptyMergeSlot() override { return 101; }
    // Has nothing to do, as the tests bring their own castle health bar.
    void InitCastle() override {}
    // Grows in call order with entries such as "Ballista on", so a test can compare the whole list
    // and notice a missing, repeated or misplaced call.
    std::vector<std::string> marks;
    void SetSlotTouchable(GameObject& slot, bool touchable) override {
        // Works on the slot's real colliders and not on a note of its own, so the tests read the
        // outcome from the collider and touches in the scene are affected too.
        for (Collider* c : slot.GetComponents<Collider>()) c->SetEnabled(touchable);
    }
    void SetTargetOfTutorial(GameObject& object, bool target) override {
        marks.push_back(object.name + (target ? " on" : " off"));
    }
};

// The overlay as the game lays it out, the main screen's three buttons on a game controller, a camera
// over a field with two merge slots, two platform slots, a ballista, a crate and an enemy.
class TutorialScreenTest : public GuideTest {
protected:
    // Builds from the outside in: camera and game controller, the buttons and health bar on the
    // HUD, the field, then the shared hand and the overlay. The frames at the end run once
    // everything is in place.
    TutorialScreenTest() {
        auto& cameraObject = rt.scene.CreateObject("Main Camera");
        cameraObject.tag = "MainCamera";
        cameraObject.AddComponent<Camera>();

        GameObject& controllerObject = rt.scene.CreateObject("GameController");
        controllerObject.tag = "GameController";
        field = &controllerObject.AddComponent<FakeField>();
        auto& gc = controllerObject.AddComponent<GameController>();
        gd.persistentData.playerData.playerGold = 1e9;
        buy = &AddButton(*hud, "BuyWeaponButton", {0.5f, 0.0f}, {200, 100}, {0, 60});
        store = &AddButton(*hud, "WeaponStoreButton", {0.0f, 0.0f}, {92, 92}, {70, 60});
        character = &AddButton(*hud, "CharacterButton", {0.5f, 1.0f}, {84, 84}, {0, -60});
        gc.BuyWeaponButton = buy;
        gc.WeaponStoreButton = store;
        gc.CharacterButton = character;
        // A listener of the test's own, there before the tutorial adds any. It counts the clicks
        // that get through to the button, whatever the tutorial does with them.
        buy->onClick.AddListener([this] { ++buyClicks; });
        auto& health = ui::RectTransform::Create(rt.scene, "CastleHealthBar", hud);
        health.Place({0.5f, 0.5f}, {236, 12}, {0, 40});
        health.gameObject().AddComponent<ui::Image>();
        health.gameObject().tag = "CastleHealthBar";
        enemies = &rt.scene.CreateObject("EnemyController");
        // Inactive from the start, so that a test can see the tap explanation switch the enemies
        // on.
        enemies->SetActive(false);
        gc.enemyController = enemies;

        for (int i = 0; i < 2; ++i) {
            // For i = 0 and 1 this gives x = -2 and 2. The merge slots 100 and 101 lie low at y =
            // -3, the platform slots 200 and 201 higher at y = 2, all at depth 12.
            gd.staticData.mergeSlots.push_back(Slot(100 + i, {-2.0f + 4.0f * float(i), -3.0f, 12.0f}));
            gd.staticData.platformSlots.push_back(Slot(200 + i, {-2.0f + 4.0f * float(i), 2.0f, 12.0f}));
        }
        auto weapon = std::make_shared<core::data::v2::WeaponInstance>();
        // The ballista takes merge slot 100 and stands exactly on it, which leaves 101 free. That
        // must match the id FindEmptyMergeSlot returns, or the merge step would be led to an
        // occupied slot.
        weapon->slotId = 100;
        weapon->model = &WorldObject("Ballista", {-2.0f, -3.0f, 12.0f});
        gd.persistentData.WeaponList.push_back(weapon);
        // Between the slots and away from the ballista, so a small circle around the crate can
        // leave the ballista outside.
        WorldObject("Crate", {0.0f, -1.0f, 12.0f}).tag = "Crate";
        WorldObject("Enemy", {0.0f, 4.0f, 14.0f}).tag = "Enemy";

        BuildSharedHand();
        BuildOverlay();
        // The game controller's resume look at the saved step passes with the tutorial over.
        State() = TutorialState::Finished;
        Seconds(0.6f);
        // Changes the saved step and opens nothing; a test brings up the overlay itself, mostly
        // through Show.
        State() = TutorialState::Welcome1;
    }

    // The box collider is what a touch in the world can hit and what SetSlotTouchable switches, so
    // each object of the field gets one. The object belongs to the scene.
    GameObject& WorldObject(const std::string& name, Vec3 at) {
        GameObject& o = rt.scene.CreateObject(name);
        o.transform().SetPosition(at);
        o.AddComponent<BoxCollider>();
        return o;
    }
    // The id also goes into the object's name, as in Slot101, which makes slots easy to tell apart
    // in the scene.
    core::data::SlotData Slot(int id, Vec3 at) {
        core::data::SlotData slot;
        slot.instanceId = id;
        slot.level = 1;
        slot.model = &WorldObject("Slot" + std::to_string(id), at);
        return slot;
    }
    // Adds the controller last, when its layer already has the children Hand and TapAnim. No
    // references are passed to it. This is the hand shared with normal play, separate from the
    // overlay's own hand built in BuildOverlay.
    void BuildSharedHand() {
        auto& layer = ui::RectTransform::Create(rt.scene, "HandLayer", canvas);
        layer.Stretch();
        auto& hand = ui::RectTransform::Create(rt.scene, "Hand", layer);
        hand.Place({0, 0}, {64, 64});
        hand.gameObject().AddComponent<ui::Image>().raycastTarget = false;
        auto& tap = ui::RectTransform::Create(rt.scene, "TapAnim", layer);
        tap.Place({0, 0}, {64, 64});
        tap.gameObject().AddComponent<Animator>().SetController(
            AnimatorControllerBuilder("Ripple").Trigger("Tap").State("Idle", 1.0f).Build());
        sharedHand = &layer.gameObject().AddComponent<screens::HandController>();
    }
    // Creates the overlay's parts below the screen's root and assigns them to the controller's
    // public fields. The whole must be wired before the first frame that follows in the
    // constructor.
    void BuildOverlay() {
        tutorial = &AddScreen<TutorialScreenController>("TutorialScreen");
        GameObject& root = tutorial->gameObject();
        auto& overlay = ui::RectTransform::Create(rt.scene, "Blocker", &root);
        overlay.Stretch();
        tutorial->Blocker = &overlay.gameObject().AddComponent<screens::TutorialOverlayImage>();
        auto& box = ui::RectTransform::Create(rt.scene, "DescriptionContainer", &root);
        box.Place({0.5f, 0.5f}, {480, 160}, {0, -140});
        box.gameObject().AddComponent<ui::Image>();
        tutorial->DescriptionContainer = &box.gameObject();
        tutorial->TutorialText = &AddLabel(box.gameObject(), "TutorialText");
        ok = &AddButton(root, "OkButton", {0.5f, 0.5f}, {140, 60}, {0, -250});
        // A tap on OK ends in the same call that tests make directly when a step keeps the button
        // hidden.
        ok->onClick.AddListener([this] { tutorial->OnTutorialCompleted(); });
        tutorial->OkButton = ok;
        auto& hand = ui::RectTransform::Create(rt.scene, "Hand", &root);
        hand.Place({0, 0}, {72, 88});
        tutorial->Hand = &hand.gameObject().AddComponent<ui::Image>();
        // The hand is drawn over the thing it points at, so it must not take the tap meant for
        // that target.
        tutorial->Hand->raycastTarget = false;
    }

    // Returns a reference into the saved player data, so an assignment to State() is what the
    // controllers see next. Nothing is notified by it.
    TutorialState& State() { return gd.persistentData.persistentPlayerData.tutorialState; }
    // The step is written first because SetTutorial takes no argument and works from the saved
    // state. The wait lets the opening finish, so the circle has its final size when a test reads
    // it; a test of the animation itself has to do these steps without the wait.
    void Show(TutorialState state) {
        State() = state;
        if (auto* t = TutorialScreenController::ShowTutorialScreen()) t->SetTutorial();
        WaitOpen();
    }
    std::string Text() const { return tutorial->TutorialText->text; }
    // Reads the hole as the mask material has it, in fractions of a square as high as the screen,
    // not in interface units. A hidden overlay has radius 0.
    float Radius() const { return tutorial->maskMaterial->GetFloat("_Radius"); }
    Vec2 Centre() const { return Vec2(tutorial->maskMaterial->GetVector("_Center")); }
    // The point of the screen that lies on none of the targets.
    Vec2 Elsewhere() const { return {470.0f, 500.0f}; }

    // Plain pointers to components and objects that the scene owns, filled in by the constructor
    // and its two Build helpers.
    FakeField* field = nullptr;
    screens::GameButton* buy = nullptr;
    screens::GameButton* store = nullptr;
    screens::GameButton* character = nullptr;
    screens::GameButton* ok = nullptr;
    GameObject* enemies = nullptr;
    screens::HandController* sharedHand = nullptr;
    TutorialScreenController* tutorial = nullptr;
    int buyClicks = 0;
};

} // namespace orrivex::screens::test
