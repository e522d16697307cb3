/*
 * Offers extra levels for the ballista in a tapped crate, then tells the crate through
 * UpgradeCratePort how many to add. ShowFreeUpgradeScreen stores the reward and the crate before
 * UpdateWithData works out both levels and makes the display copy. The claim and HideScreen share
 * crateHandled_, so whichever acts first gives the crate its one instruction. The turning routine
 * runs from OnEnable to OnDisable and follows whatever copy is current.
 */
#include "screens/upgrade/FreeUpgradeScreenController.h"

#include "core/data/GameDataController.h"
#include "core/rules/SocialManager.h"
#include "core/util/PortLookup.h"
#include "engine/GameObject.h"
#include "engine/GameTime.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/i18n/Localize.h"
#include "screens/base/ScreenManager.h"
#include "screens/progress/ScreenSupport.h"

#include <algorithm>
#include <string>

namespace orrivex::screens {

using core::GameDataController;
using core::SocialManager;

using namespace engine;

FreeUpgradeScreenController* FreeUpgradeScreenController::ShowFreeUpgradeScreen(int extraLevelReward,
                                                                                Component& crate) {
    ScreenManager* manager = ScreenManager::Instance;
    FreeUpgradeScreenController* screen = manager ? manager->ShowScreen<FreeUpgradeScreenController>() : nullptr;
    if (!screen) {
        // Without the screen the crate still opens, as a plain one.
        Log::Warning("ShowFreeUpgradeScreen: the scene has no free upgrade screen");
        if (auto* port = dynamic_cast<UpgradeCratePort*>(&crate)) port->SpawnCrateNextFrame(0);
        return nullptr;
    }
    // UpdateWithData reads both the reward and the crate, so they have to be in place before it is
    // called.
    screen->ExtraLevelReward = extraLevelReward;
    screen->Crate = &crate;
    screen->UpdateWithData();
    return screen;
}

// Null when the reference is empty or the component does not implement the port, so callers check
// the result before using it.
UpgradeCratePort* FreeUpgradeScreenController::CratePort() const {
    return dynamic_cast<UpgradeCratePort*>(Crate.Get());
}

void FreeUpgradeScreenController::UpdateWithData() {
    // A new crate has been told nothing yet. Left true from an earlier one, the flag would make
    // the claim do nothing and a close leave this crate unopened.
    crateHandled_ = false;
    if (GameButton* button = FreeUpgradeButton.Get()) button->gameObject().SetActive(true);
    UpgradeCratePort* crate = CratePort();
    const auto* gd = GameDataController::Instance;
    // Type ids count from 0 and levels from 1, so type 4 shows as level 5. Without a crate port
    // the level falls back to 1.
    currentLevel_ = (crate ? crate->CrateWeaponTypeId() : 0) + 1;
    const int maxLevel = gd ? gd->MaxMergeLevel() : currentLevel_ + ExtraLevelReward;
    // Level 5 with a reward of 3 offers level 8, or level 7 when the game data stops merging at 7.
    // Without game data there is no cap.
    upgradedLevel_ = std::min(maxLevel, ExtraLevelReward + currentLevel_);

    if (ui::Image* icon = CurrentLevelWeapon.Get()) {
        // Levels above MaxWeaponIconLevel share its icon: level 53 uses WeaponIcon50 while the
        // label still says 53.
        icon->sprite = ScreenSprite("WeaponIcon" + std::to_string(std::min(MaxWeaponIconLevel, currentLevel_)));
        icon->preserveAspect = true;
    }
    if (ui::Image* icon = UpgradedLevelIcon.Get()) {
        icon->sprite = ScreenSprite("WeaponIcon" + std::to_string(std::min(MaxWeaponIconLevel, upgradedLevel_)));
        icon->preserveAspect = true;
    }
    // A repeated update would otherwise leave two copies on the screen. Clearing the reference as
    // well means it stays empty when no generator is found.
    if (GameObject* old = UpgradedLevelWeapon.Get()) scene().Destroy(*old);
    UpgradedLevelWeapon = nullptr;
    if (auto* generator = core::util::FindPortOnTagged<WeaponVisualPort>("GameController"))
        UpgradedLevelWeapon = generator->CreateWeaponVisual(upgradedLevel_ - 1, {0.0f, -200.0f, 900.0f}, gameObject());
    if (ui::Label* label = CurrentLevelText.Get()) Localize::On(*label).SetParameter("Num", currentLevel_);
    if (ui::Label* label = UpgradedLevelText.Get()) Localize::On(*label).SetParameter("Num", upgradedLevel_);
}

void FreeUpgradeScreenController::OnFreeUpgradeButtonClicked() {
    // Like every close, the claim waits for the opening animation; pressed during it, nothing happens.
    ScreenManager* manager = ScreenManager::Instance;
    // Without a manager there is no opening animation to wait for, so only an already handled
    // crate stops the claim.
    if (crateHandled_ || (manager && !manager->ScreenClosable)) return;
    LogScreenEvent("freeUpgradeVipRewarded");
    crateHandled_ = true;
    if (SocialManager* social = SocialManager::Instance) social->IncrementAchievement("CrateUpgrade", 1);
    if (UpgradeCratePort* crate = CratePort()) crate->SpawnCrateNextFrame(ExtraLevelReward);
    // Straight to the closing animation: the override would open the crate a second time.
    BaseScreenController::HideScreen();
}

// Repeated calls are harmless to the crate: the flag is set before the crate is told, so a later
// call goes straight to the base class.
void FreeUpgradeScreenController::HideScreen() {
    if (!crateHandled_) {
        crateHandled_ = true;
        if (UpgradeCratePort* crate = CratePort()) crate->SpawnCrateNextFrame(0);
    }
    BaseScreenController::HideScreen();
}

void FreeUpgradeScreenController::OnEnable() {
    BaseScreenController::OnEnable();
    rotateWeaponRoutine_ = StartRoutine(RotateWeaponRoutine());
}

void FreeUpgradeScreenController::OnDisable() {
    StopRoutine(rotateWeaponRoutine_);
    // The display copy was made for this showing only; the next UpdateWithData makes a new one.
    if (GameObject* weapon = UpgradedLevelWeapon.Get()) scene().Destroy(*weapon);
    UpgradedLevelWeapon = nullptr;
}

// Has no end of its own; OnDisable stops it. The copy is looked up every frame because
// UpdateWithData may replace it or leave none. Scaling by the frame time keeps the speed steady:
// at 60 frames a second, 72 degrees per second is 1.2 degrees a frame.
Routine FreeUpgradeScreenController::RotateWeaponRoutine() {
    while (true) {
        if (GameObject* weapon = UpgradedLevelWeapon.Get())
            weapon->transform().Rotate(Vec3(0.0f, TurnDegreesPerSecond * GameTime::Instance->deltaTime, 0.0f), true);
        co_await NextFrame();
    }
}

} // namespace orrivex::screens
