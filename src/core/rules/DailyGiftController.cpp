/*
 * Start leads to WaitForPurchaseService, then CheckDailyReward, then GiveDailyReward. No crystals
 * are added here; the claim screen is only handed the gift.
 */
#include "core/rules/DailyGiftController.h"

#include "core/data/GameDataController.h"
#include "core/data/PersistentData.h"
#include "core/data/RewardData.h"
#include "core/rules/CorePorts.h"
#include "core/util/PortLookup.h"
#include "engine/Log.h"
#include "engine/WallClock.h"

namespace orrivex::core {
using data::TutorialState;

DailyGiftController::DailyGiftController(GameDataController& gd) : gd_(gd) {}

DailyGiftController::~DailyGiftController() {
    // A newer controller may have taken over Instance, and it must not be cleared by the older
    // one's end.
    if (Instance == this) Instance = nullptr;
}

void DailyGiftController::Awake() { Instance = this; }

void DailyGiftController::Start() { StartRoutine(WaitForPurchaseService()); }

engine::Routine DailyGiftController::WaitForPurchaseService() {
    for (;;) {
        auto* purchases = util::FindPortInScene<PurchaseServicePort>();
        if (!purchases || purchases->IsInitialized()) break;
        co_await engine::NextFrame();
    }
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
    // The saved value is a midnight, so whole days change with the calendar: Monday 00:00 to
    // Monday 23:00 is 0 days, to Tuesday 00:05 is 1. A clock set back gives no gift.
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
    if (auto* screens = util::FindPortInScene<CoreScreensPort>()) screens->ShowDailyGiftScreen(gift);
}

} // namespace orrivex::core
