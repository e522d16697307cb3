/*
 * Credits gold, crystals, speed-boost time and bonus spins to the saved game, and decides at start
 * whether the daily streak goes on, restarts or ends. The streak lives in two saved dates, its
 * first day and the last day recorded, both written as midnights. A day that continues it goes
 * from CheckDailyReward through GiveDailyReward to ClaimReward, which credits and saves, and then
 * the calendar opens.
 */
#include "core/rules/RewardManager.h"

#include "core/data/GameDataController.h"
#include "core/data/PersistentData.h"
#include "core/data/SaveMoment.h"
#include "core/data/StaticData.h"
#include "core/rules/CorePorts.h"
#include "core/rules/GoldLedger.h"
#include "core/util/PortLookup.h"
#include "engine/Log.h"
#include "engine/WallClock.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace orrivex::core {
using data::RewardType;
using engine::Log;

namespace {

// A reward's whole units: the amount cut towards zero, saturating beyond int.
int WholeUnits(double amount) {
    // NaN would pass through the clamp unchanged, and casting it to int is undefined.
    if (std::isnan(amount)) return 0;
    return static_cast<int>(std::clamp(std::trunc(amount), double(INT_MIN), double(INT_MAX)));
}

int AddSaturated(int a, int b) { return static_cast<int>(std::clamp<int64_t>(int64_t(a) + b, INT_MIN, INT_MAX)); }

} // namespace

RewardManager::RewardManager(GameDataController& gd) : gd_(gd) {}

RewardManager::~RewardManager() {
    if (Instance == this) Instance = nullptr;
}

void RewardManager::Awake() { Instance = this; }

void RewardManager::Start() { CheckDailyReward(); }

int RewardManager::WaveOf(int enemyLevelSnapshot) const {
    return enemyLevelSnapshot < 0 ? gd_.persistentData.enemyData.enemyLevel : enemyLevelSnapshot;
}

// The same product ClaimReward credits for gold: a base amount of 3 at a wave whose boss gives 500
// shows 1500. Passing the same snapshot to both keeps the shown and credited sums equal, even if
// the wave has moved on.
double RewardManager::GetRewardAmount(double baseAmount, int enemyLevelSnapshot) const {
    return gd_.CalculateEnemyGold(WaveOf(enemyLevelSnapshot), gd_.staticData.enemyData.packCount, false) * baseAmount;
}

void RewardManager::ClaimReward(const data::RewardData& reward, bool isDouble, int enemyLevelSnapshot) {
    // Doubled before any cut to whole units, so 1.5 doubled credits 3, not 2.
    const double amount = (isDouble ? 2.0 : 1.0) * reward.amount;
    switch (reward.typeId) {
    case RewardType::Gold:
        gd_.UpdateGold(
            amount * gd_.CalculateEnemyGold(WaveOf(enemyLevelSnapshot), gd_.staticData.enemyData.packCount, false),
            GoldFlow::Rewards);
        break;
    case RewardType::Crystal: gd_.UpdateCrystal(WholeUnits(amount)); break;
    case RewardType::Speed: {
        const auto& misc = gd_.staticData.miscData;
        if (misc.speedBoostDurationPerItem.empty()) {
            Log::Error("ClaimReward: the balancing document gives no speed-boost duration");
            return;
        }
        auto& boost = gd_.persistentData.playerData.speedBoostDuration;
        // Time adds up to the document's maximum: 50 left plus 2 units of 30 is 110, held to 100
        // if that is the maximum.
        boost = std::min(misc.speedBoostMaxDuration,
                         boost + misc.speedBoostDurationPerItem[0] * static_cast<float>(WholeUnits(amount)));
        break;
    }
    case RewardType::LuckySpin: {
        auto& spins = gd_.persistentData.inventoryData.bonusSpinCount;
        spins = AddSaturated(spins, WholeUnits(amount));
        break;
    }
    default: Log::Error("ClaimReward: reward type {} is out of range", static_cast<int>(reward.typeId)); return;
    }
    // Reached only after a credit; the error branches return before it.
    gd_.Save(data::SaveMoment::RewardClaimed);
}

void RewardManager::CheckDailyReward() {
    auto* clock = engine::WallClock::Instance;
    if (!clock) {
        Log::Error("CheckDailyReward: no wall clock");
        return;
    }
    auto& stamps = gd_.persistentData.timestampData;
    const engine::DateTime now = clock->Now();
    const engine::DateTime today = now.Date();
    // Whole days since a stored midnight: a stamp from yesterday read at 09:00 is 1 day and 9
    // hours, giving 1. A second start on a recorded day gives 0 for the last login and matches
    // neither branch below.
    const int daysSinceFirst = (now - stamps.firstDailyLoginTime).Days();
    const int daysSinceLast = (now - stamps.lastDailyLoginTime).Days();

    // A fresh save keeps the streak's start ten years back, so its first day begins a streak.
    if (daysSinceFirst >= 2001) {
        stamps.firstDailyLoginTime = today;
        return;
    }
    if (daysSinceLast == 1) {
        // Counted from the streak's first day as 0, so days 1 to 15 can bring a reward and day 16
        // closes the streak.
        if (daysSinceFirst >= 16) {
            // The streak is complete; moving its start far back makes the next day start afresh.
            stamps.firstDailyLoginTime = stamps.firstDailyLoginTime.AddYears(-10);
            stamps.lastDailyLoginTime = today;
            return;
        }
        const int day = (today - stamps.firstDailyLoginTime).Days();
        if (day == 0) return; // restarted today already; nothing to credit and nothing to record
        // Recorded before the reward is given, so the day is already stamped when ClaimReward
        // saves, and another start today credits nothing.
        stamps.lastDailyLoginTime = today;
        GiveDailyReward(day);
        return;
    }
    // One or more days were skipped: today becomes day 0 of a new streak, without a reward.
    if (daysSinceLast >= 2) {
        stamps.firstDailyLoginTime = today;
        stamps.lastDailyLoginTime = today;
    }
}

void RewardManager::GiveDailyReward(int day) {
    const auto& rewards = gd_.staticData.dailyRewards;
    // Days count from 1 while the list and the calendar count from 0, hence day - 1 below; day 0
    // would index before the list.
    if (day < 1 || day > static_cast<int>(rewards.size())) {
        Log::Error("GiveDailyReward: the balancing document has no reward for day {}", day);
        return;
    }
    ClaimReward(rewards[day - 1], false, CurrentEnemyLevel);
    if (auto* screens = util::FindPortInScene<CoreScreensPort>()) screens->ShowDailyRewardScreen(day - 1);
}

} // namespace orrivex::core
