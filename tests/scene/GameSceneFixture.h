// The whole game scene as the program builds it (scene::BuildGameScene), headless: a development
// build's app identity with the shipped assets and a scratch data folder, the build settings, the
// interface's fonts, the translations and the device services' stand-ins. Tests act through the real
// pointer path, as a mouse would.
#pragma once

#include "core/data/DataTestSupport.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/Settings.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/ui/UiSystem.h"
#include "platform/PlatformServices.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <span>
#include <string>

namespace orrivex::scene::test {

using core::test::DataServices;

// Every screen the game's scene holds, by object name: the player's screens, then the advertising
// test screen, which only the settings open.
inline constexpr const char* AllScreens[] = {
    "SettingsScreen",      "WeaponStoreScreen",   "NewMergeScreen",     "DailySpinScreen",
    "DailyRewardScreen",   "ClaimRewardScreen",   "CharacterScreen",    "PrestigeConfirmationScreen",
    "PrestigeDoneScreen",  "PlayerLevelUpScreen", "AchievementsScreen", "WelcomeScreen",
    "CurrencyStoreScreen", "RateGameScreen",      "DefeatScreen",       "FreeUpgradeScreen",
    "MediationTestScreen",
};
inline constexpr std::span<const char* const> PlayerScreens{AllScreens, std::size(AllScreens) - 1};

class GameSceneTest : public ::testing::Test {
protected:
    static constexpr float Dt = 1.0f / 60.0f;

    GameSceneTest();
    ~GameSceneTest() override;

    // Builds the scene on a screen of this size; `prepare` may change the saved game before the
    // battlefield reads it (the main tutorial is done unless it says otherwise).
    void Build(int width = 540, int height = 960, const std::function<void()>& prepare = {});
    void Frames(int n) { rt.RunFrames(n, Dt); }
    void Seconds(float s) { Frames(int(s / Dt + 0.5f)); }

    // The object at a path from a root of the scene (inactive ones too), or null.
    engine::GameObject* Object(const std::string& path) const;
    // The screen-pixel centre (origin bottom left) of an interface element.
    engine::Vec2 CentreOf(const engine::GameObject& element) const;
    void Tap(engine::Vec2 at);

    engine::LogCapture log;
    DataServices data;
    engine::Settings settings;
    engine::Runtime rt;
    std::unique_ptr<engine::ui::UiSystem> ui;
    std::unique_ptr<engine::LocalizationManager> i18n;
    std::unique_ptr<platform::PlatformServices> services;
    engine::Screen screen;

private:
    engine::Settings* oldSettings_ = nullptr;
};

} // namespace orrivex::scene::test
