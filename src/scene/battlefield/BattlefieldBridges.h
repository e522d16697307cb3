// Where the battlefield meets the parts built on top of it: the screens and the pointing hand (through
// the battlefield's ports), the weapon store's purchases (through the store's port on the level
// generator's object) and the interface's answer to "is the pointer over me?".
#pragma once

#include "battle/ports/BattleScreensPort.h"
#include "core/util/UiPointerProbe.h"
#include "engine/Component.h"
#include "screens/progress/WeaponShopPort.h"

#include <functional>

namespace orrivex::scene {

// Opens the screens the battlefield asks for through the screen manager's openers, and drives the
// pointing hand. The defeat, free-upgrade and tutorial screens are reached through hooks that the
// scene sets when it has them; unset, the battlefield is told the screen is not there.
class BattleScreensBridge : public engine::Component, public BattleScreensPort, public PointingHandPort {
public:
    struct Hooks {
        std::function<void()> showDefeatScreen;
        std::function<void(int extraLevelReward, CrateController& crate)> showFreeUpgradeScreen;
        std::function<void()> showTutorialScreen;
    };
    Hooks hooks;

    bool ShowDefeatScreen() override;
    void ShowNewMergeScreen() override;
    bool ShowFreeUpgradeScreen(int extraLevelReward, CrateController& crate) override;
    void ShowAndAdvanceTutorialScreen() override;
    void ShowTutorialScreen() override;
    void ShowCurrencyStoreScreenWithCrystalTab() override;
    void ShowErrorText(const std::string& term) override;

    HintHandState CurrentHandState() const override;
    void ShowHandAndMove(engine::Vec2 startViewport, engine::Vec2 offsetViewport, HintHandState state) override;
    void ShowHandAndTap(engine::GameObject& target, engine::Vec2 offset, HintHandState state, float interval) override;
    void HideHand() override;
    engine::Vec2 GetTargetViewportPosition(const engine::GameObject& target) const override;
};

// The weapon store's way to the level generator on the same object.
class WeaponShopBridge : public engine::Component, public WeaponShopPort {
public:
    void SpawnWeaponWithGold(int typeId, const std::string& source) override;
    void SpawnWeaponWithCrystal(int typeId) override;
    void SpawnWeaponWithAd(int typeId) override;
    int FindEmptyMergeSlot() override;
    engine::GameObject* CreateWeaponVisual(int typeId, engine::GameObject& parent, const engine::Vec3& localPosition) override;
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
