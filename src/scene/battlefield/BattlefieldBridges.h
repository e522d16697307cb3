// Where the battlefield meets the parts built on top of it: the screens and the pointing hand (through
// the battlefield's ports), the weapon store's purchases (through the store's port on the level
// generator's object) and the interface's answer to "is the pointer over me?".
#pragma once

#include "battle/ports/BattleScreensPort.h"
#include "core/util/UiPointerProbe.h"
#include "engine/Component.h"
#include "screens/progress/WeaponShopPort.h"
#include "screens/tutorial/TutorialFieldPort.h"
#include "screens/upgrade/FreeUpgradePorts.h"

#include <functional>

namespace orrivex::scene {

using battle::BattleScreensPort;
using battle::CrateController;
using battle::HandState;
using battle::PointingHandPort;
using core::UiPointerProbe;
using screens::WeaponShopPort;

// Opens the screens the battlefield asks for through the screens' own openers, and drives the pointing
// hand. A screen the scene does not have is reported as missing, so the battlefield carries on alone.
class BattleScreensBridge : public engine::Component, public BattleScreensPort, public PointingHandPort {
public:
    bool ShowDefeatScreen() override;
    void ShowNewMergeScreen() override;
    bool ShowFreeUpgradeScreen(int extraLevelReward, CrateController& crate) override;
    void ShowAndAdvanceTutorialScreen() override;
    void ShowTutorialScreen() override;
    void ShowCurrencyStoreScreenWithCrystalTab() override;
    void ShowErrorText(const std::string& term) override;

    HandState CurrentHandState() const override;
    void ShowHandAndMove(engine::Vec2 startViewport, engine::Vec2 offsetViewport, HandState state) override;
    void ShowHandAndTap(engine::GameObject& target, engine::Vec2 offset, HandState state, float interval) override;
    void HideHand() override;
    engine::Vec2 GetTargetViewportPosition(const engine::GameObject& target) const override;
};

// The screens' ways to the level generator on the same object: the weapon store's purchases, display
// copies of ballistas, and the tutorial's touchable slots and marked targets.
class WeaponShopBridge : public engine::Component,
                         public WeaponShopPort,
                         public screens::WeaponVisualPort,
                         public screens::TutorialFieldPort {
public:
    // The object of a screen's layout its ballista model stands on.
    static constexpr const char* StageName = "ModelStage";

    engine::GameObject* CreateWeaponVisual(int typeId, engine::Vec3 localPosition, engine::GameObject& parent) override;
    void SetSlotTouchable(engine::GameObject& slot, bool touchable) override;
    void SetTargetOfTutorial(engine::GameObject& object, bool target) override;
    void SpawnWeaponWithGold(int typeId, const std::string& source) override;
    void SpawnWeaponWithCrystal(int typeId) override;
    void SpawnWeaponWithAd(int typeId) override;
    int FindEmptyMergeSlot() override;
    engine::GameObject* CreateWeaponVisual(int typeId, engine::GameObject& parent,
                                           const engine::Vec3& localPosition) override;
};

// The crate waiting for the free-upgrade screen's answer, as the screen asks for it.
class UpgradeCrateAdapter : public engine::Component, public screens::UpgradeCratePort {
public:
    int CrateWeaponTypeId() const override;
    void SpawnCrateNextFrame(int extraLevels) override;
};

// Answers the battlefield's taps and drags: the pointer is over the interface when the interface's
// event system finds an element under it.
class InterfacePointerProbe : public engine::Component, public UiPointerProbe {
public:
    void Awake() override;
    void OnDestroy() override;
    bool IsPointerOverUi() const override;
};

} // namespace orrivex::scene
