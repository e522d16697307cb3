// The interface canvas of the game scene: the heads-up display along the screen's edges (currencies,
// level and experience, damage per second, the buy button with the trash button in its place while a
// ballista is dragged, the store, spin, achievements, settings, call-boss and leave-fight buttons, the
// castle's health bar, the damage meter, the speed-boost panel), then the blocker and the screen manager
// whose children are the modal screens, and the error texts on top. Layout for a portrait phone at the
// 540 x 960 reference size, clear of the notch (top 5 %) and the gesture bar (bottom 3 %).
#pragma once

#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/SpriteAtlas.h"
#include "screens/base/ErrorTextController.h"
#include "screens/base/GameButton.h"
#include "screens/base/ScreenManager.h"

namespace orrivex::scene {

// The heads-up display's top bar, by object name under "Canvas/MainScreen": the currencies, the
// crystal "+", the damage per second, the avatar or level-up button and the experience bar. Floating
// numbers rise from the road through this band, so the bar is drawn over them.
inline constexpr const char* TopBarElements[] = {
    "Gold", "Crystals", "CurrencyStoreButton", "WeaponsDpsText", "CharacterButton", "LevelUpButton", "XpBar"};

// Puts the top bar over everything else on the heads-up display (the last children draw last).
void RaiseTopBar(engine::GameObject& hud);

struct InterfaceAtlases {
    const engine::ui::SpriteAtlas* screen = nullptr;
    const engine::ui::SpriteAtlas* ui = nullptr;
};

// What the game's components are given of the interface (the fields they expect set in the scene).
struct MainInterface {
    engine::Ref<engine::GameObject> canvas;
    engine::Ref<engine::GameObject> hud;
    engine::Ref<screens::GameButton> BuyWeaponButton;
    engine::Ref<engine::ui::Image> BuyWeaponGoldIcon; // "Panel/GoldIcon" of the buy button
    engine::Ref<engine::ui::Label> BuyWeaponCostText;
    engine::Ref<engine::ui::Label> BuyWeaponNameText;
    engine::Ref<screens::GameButton> DeleteWeaponButton; // named "TrashButton"
    engine::Ref<screens::GameButton> CharacterButton;
    engine::Ref<screens::GameButton> LevelUpButton;
    engine::Ref<engine::ui::Label> LevelText;
    engine::Ref<engine::ui::Image> XpImage;
    engine::Ref<engine::ui::Label> GoldText;
    engine::Ref<engine::ui::Label> CrystalText;
    engine::Ref<engine::ui::Label> WeaponsDpsText;
    engine::Ref<screens::GameButton> WeaponStoreButton;
    engine::Ref<screens::GameButton> CurrencyStoreButton;
    engine::Ref<screens::GameButton> SpinButton;
    engine::Ref<screens::GameButton> AchievementsButton;
    engine::Ref<engine::ui::Image> AchievementsBadge;
    engine::Ref<screens::GameButton> SettingsButton;
    engine::Ref<screens::GameButton> CallBossButton;
    engine::Ref<screens::GameButton> LeaveFightButton;
    engine::Ref<engine::ui::Image> CastleHealthBar; // tagged "CastleHealthBar"; its fill is the health
    engine::Ref<engine::ui::Label> DamageMeterText;
    engine::Ref<engine::GameObject> SpeedBoostPanel;
    engine::Ref<engine::ui::Label> SpeedBoostText;
    engine::Ref<engine::ui::Label> SpeedBoostDurationText;
    engine::Ref<engine::GameObject> BonusPanel; // boosts slide in here from the right
    engine::Ref<engine::GameObject> Blocker;
    engine::Ref<screens::ScreenManager> screens;
    engine::Ref<screens::ErrorTextController> errors;
    engine::Ref<engine::GameObject> overlay; // above the screens: the pointing hand, flying coins
};

// At 540 x 960 the battlefield camera shows the wall's top edge this many interface units above the
// middle of the heads-up display; the band laid out on the wall's face is placed against it.
inline constexpr float WallTopAtReference = 158.0f;

MainInterface BuildMainInterface(engine::Scene& scene, const InterfaceAtlases& atlases);

} // namespace orrivex::scene
