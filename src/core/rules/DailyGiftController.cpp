#include "core/rules/DailyGiftController.h"

#include "core/data/GameDataController.h"
#include "engine/Log.h"
#include "engine/WallClock.h"

namespace orrivex {
using data::TutorialState;

DailyGiftController::DailyGiftController(GameDataController& gd, Hooks h) : hooks(std::move(h)), gd_(gd) {}

DailyGiftController::~DailyGiftController() {
    if (Instance == this) Instance = nullptr;
}

void DailyGiftController::Awake() { Instance = this; }

void DailyGiftController::Start() { StartRoutine(WaitForPurchaseService()); }

engine::Routine DailyGiftController::WaitForPurchaseService() {
    while (hooks.isPurchaseServiceInitialized && !hooks.isPurchaseServiceInitialized()) co_await engine::NextFrame();
    CheckDailyReward();
}

void DailyGiftController::CheckDailyReward() {
    auto* clock = engine::WallClock::Instance;
    if (!clock) {
        engine::Log::Error("DailyGiftController: no wall clock");
        return;
    }
    auto& last = gd_.persistentData.dailyGiftData.lastHardCurrencyRewardTime;
    const engine::DateTime now = clock->Now();
    if ((now - last).Days() <= 0) return;
    last = now.Date();
    GiveDailyReward();
}

void DailyGiftController::GiveDailyReward() {
    if (gd_.persistentData.persistentPlayerData.tutorialState <= TutorialState::TapExplanation) return;
    data::RewardData gift;
    gift.typeId = data::RewardType::Crystal;
    gift.amount = GiftCrystals;
    gift.subTypeId = 0;
    if (hooks.showClaimRewardScreen) hooks.showClaimRewardScreen(gift, false);
}

} // namespace orrivex
