// Opens when an upgraded crate is tapped, before the crate opens: the ballista inside and the better
// one it can become, turning slowly. Claiming opens the crate with the upgrade; closing the screen any
// other way (close button, back key) opens it with the ballista as it was.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "screens/base/BaseScreenController.h"
#include "screens/base/GameButton.h"
#include "screens/upgrade/FreeUpgradePorts.h"

namespace orrivex::screens {

class FreeUpgradeScreenController : public BaseScreenController {
public:
    static constexpr int MaxWeaponIconLevel = 50;
    static constexpr float TurnDegreesPerSecond = 72.0f; // one turn every 5 s

    // The crate being opened: a component that implements UpgradeCratePort.
    engine::Ref<engine::Component> Crate;
    int ExtraLevelReward = 0;

    engine::Ref<GameButton> FreeUpgradeButton;
    engine::Ref<engine::ui::Image> CurrentLevelWeapon;
    engine::Ref<engine::ui::Label> CurrentLevelText;  // "Num" = the crate's level
    engine::Ref<engine::ui::Label> UpgradedLevelText; // "Num" = the upgraded level
    // A flat picture of the upgraded ballista beside the turning copy, for views that draw no models
    // over the interface; optional.
    engine::Ref<engine::ui::Image> UpgradedLevelIcon;
    engine::Ref<engine::GameObject> UpgradedLevelWeapon;

    // Queues the screen for this crate (a component implementing UpgradeCratePort).
    static FreeUpgradeScreenController* ShowFreeUpgradeScreen(int extraLevelReward, engine::Component& crate);

    void UpdateWithData();
    void OnFreeUpgradeButtonClicked();
    // Opens the crate without the upgrade, then closes.
    void HideScreen() override;

    void OnEnable() override;
    void OnDisable() override;

    int CurrentLevel() const { return currentLevel_; }
    int UpgradedLevel() const { return upgradedLevel_; }

private:
    UpgradeCratePort* CratePort() const;
    engine::Routine RotateWeaponRoutine();

    engine::RoutineHandle rotateWeaponRoutine_;
    int currentLevel_ = 0;
    int upgradedLevel_ = 0;
    // The crate was told how to open; a later close must not tell it again.
    bool crateHandled_ = false;
};

} // namespace orrivex::screens
