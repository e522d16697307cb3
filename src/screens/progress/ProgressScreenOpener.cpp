/*
 * Turns requests to open a screen into calls on the screen manager. Nearly all of them go through
 * one template helper, which finds the manager, asks for the screen by type and hands it back.
 * Requests that carry data then fill the returned screen; the others ignore the result. Two
 * requests go to hooks instead, because their screens are reached through callbacks.
 */
#include "screens/progress/ProgressScreenOpener.h"

#include "engine/Log.h"
#include "screens/base/ScreenManager.h"
#include "screens/progress/AchievementsScreenController.h"
#include "screens/progress/CharacterScreenController.h"
#include "screens/progress/ClaimRewardScreenController.h"
#include "screens/progress/DailyRewardScreenController.h"
#include "screens/progress/DailySpinScreenController.h"
#include "screens/progress/NewMergeScreenController.h"
#include "screens/progress/PlayerLevelUpScreenController.h"
#include "screens/progress/PrestigeDoneScreen.h"
#include "screens/progress/WeaponStoreScreenController.h"
#include "screens/progress/WelcomeScreenController.h"

namespace orrivex::screens {

namespace {

// Returns null, after a warning, both when there is no screen manager and when the manager has no
// screen of type T. Callers that pass data on must therefore test the result first.
template <class T>
T* Queue() {
    ScreenManager* manager = ScreenManager::Instance;
    T* screen = manager ? manager->ShowScreen<T>() : nullptr;
    if (!screen) engine::Log::Warning("ProgressScreenOpener: the scene has no such screen to open");
    return screen;
}

} // namespace

ProgressScreenOpener::ProgressScreenOpener() { Instance = this; }

// Clears the shared pointer only if it still points here. If a second opener was constructed while
// this one lived, the pointer is already the newer one's and must survive this destruction.
ProgressScreenOpener::~ProgressScreenOpener() {
    if (Instance == this) Instance = nullptr;
}

void ProgressScreenOpener::ShowDailyRewardScreen(int todayIndex) {
    if (auto* screen = Queue<DailyRewardScreenController>()) screen->UpdateWithDailyRewardItems(todayIndex);
}

void ProgressScreenOpener::ShowClaimRewardScreen(const core::data::RewardData& reward, bool withAd) {
    if (auto* screen = Queue<ClaimRewardScreenController>()) screen->UpdateWithData(reward, withAd);
}

// Shares the claim screen with ordinary rewards; only the title differs, and the ad option is off.
void ProgressScreenOpener::ShowDailyGiftScreen(const core::data::RewardData& gift) {
    if (auto* screen = Queue<ClaimRewardScreenController>())
        screen->UpdateWithData(gift, false, ClaimRewardScreenController::DailyGiftTitle);
}

void ProgressScreenOpener::ShowWelcomeScreen() { Queue<WelcomeScreenController>(); }
void ProgressScreenOpener::ShowPlayerLevelUpScreen() { Queue<PlayerLevelUpScreenController>(); }

// The test is needed because calling an empty std::function throws std::bad_function_call.
void ProgressScreenOpener::QueueTutorialScreen() {
    if (hooks.queueTutorialScreen) hooks.queueTutorialScreen();
}

void ProgressScreenOpener::OnWeaponStoreButtonClicked() { Queue<WeaponStoreScreenController>(); }
void ProgressScreenOpener::OnDailySpinButtonClicked() { Queue<DailySpinScreenController>(); }
void ProgressScreenOpener::OnPlayerAvatarClicked() { Queue<CharacterScreenController>(); }
void ProgressScreenOpener::ShowAchievementsScreen() { Queue<AchievementsScreenController>(); }
void ProgressScreenOpener::ShowNewMergeScreen() { Queue<NewMergeScreenController>(); }
void ProgressScreenOpener::ShowPrestigeDoneScreen() { Queue<PrestigeDoneScreen>(); }

void ProgressScreenOpener::ShowCurrencyStoreScreenWithCrystalTab() {
    if (hooks.showCurrencyStoreWithCrystalTab) hooks.showCurrencyStoreWithCrystalTab();
    else engine::Log::Warning("ProgressScreenOpener: no crystal store to open");
}

} // namespace orrivex::screens
