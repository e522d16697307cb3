// Opens the progression screens: the core's requests (daily calendar, claim, welcome back, level-up,
// the tutorial) and the main screen's buttons (store, spin, character, achievements), each queued
// through the screen manager like its other screens. What these screens need of screens built
// elsewhere (the crystal store, the tutorial overlay) arrives through hooks the scene sets; an unset
// hook does nothing. Lives on the screen manager's object.
#pragma once

#include "core/rules/CorePorts.h"
#include "engine/Component.h"

#include <functional>

namespace orrivex::screens {

using core::CoreScreensPort;

class ProgressScreenOpener : public engine::Component, public CoreScreensPort {
public:
    static inline ProgressScreenOpener* Instance = nullptr;

    struct Hooks {
        // Hides all screens and opens the crystal store on its crystal tab.
        std::function<void()> showCurrencyStoreWithCrystalTab;
        // Shows the tutorial overlay at once and moves the tutorial on a step.
        std::function<void()> showAndAdvanceTutorialScreen;
        // Sets the open tutorial overlay up for the saved step (the store moved it on).
        std::function<void()> setTutorial;
        // Queues the tutorial overlay (the prestige tutorial at a level-up).
        std::function<void()> queueTutorialScreen;
    };

    ProgressScreenOpener();
    ~ProgressScreenOpener() override;

    Hooks hooks;

    void ShowDailyRewardScreen(int todayIndex) override;
    void ShowClaimRewardScreen(const core::data::RewardData& reward, bool withAd) override;
    void ShowDailyGiftScreen(const core::data::RewardData& gift) override;
    void ShowWelcomeScreen() override;
    void ShowPlayerLevelUpScreen() override;
    void QueueTutorialScreen() override;

    void OnWeaponStoreButtonClicked();
    void OnDailySpinButtonClicked();
    void OnPlayerAvatarClicked();
    void ShowAchievementsScreen();
    void ShowNewMergeScreen();
    void ShowPrestigeDoneScreen();
    void ShowCurrencyStoreScreenWithCrystalTab();
};

} // namespace orrivex::screens
