#include "core/rules/OfflineProgress.h"

#include "core/data/GameDataController.h"
#include "core/data/PersistentData.h"
#include "core/data/SessionData.h"
#include "core/data/StaticData.h"
#include "engine/Log.h"
#include "engine/WallClock.h"

#include <algorithm>
#include <limits>

namespace orrivex::core {
using engine::Log;

namespace {

// The next enemy of the walk: the next of the pack, or the first of the next wave after the boss.
void Advance(int& level, int& subLevel, int packCount) {
    if (subLevel >= packCount) {
        subLevel = 1;
        if (level < std::numeric_limits<int>::max()) ++level;
    } else {
        ++subLevel;
    }
}

// Seconds to beat an enemy, in single precision; a quotient beyond the float range stays at its top.
float KillSeconds(double health, float dps) {
    return static_cast<float>(std::min(health / dps, double(std::numeric_limits<float>::max())));
}

} // namespace

bool OfflineProgress::CalculateIdleStateChanges(GameDataController& gd) {
    auto& run = gd.persistentData.playerData;
    auto& session = gd.sessionData;
    const auto& ed = gd.staticData.enemyData;

    float away = 0.0f;
    if (auto* clock = engine::WallClock::Instance)
        away = static_cast<float>((clock->Now() - run.lastActiveTime).TotalSeconds());
    else Log::Error("CalculateIdleStateChanges: no wall clock");
    // A clock set back must not hand out speed-boost time or a negative absence.
    away = std::max(away, 0.0f);

    run.speedBoostDuration = std::max(0.0f, run.speedBoostDuration - away);
    session.offlineDuration = away;
    float t = away / 10.0f;
    session.modifiedOfflineDuration = t;

    int level = gd.persistentData.enemyData.enemyLevel;
    int subLevel = gd.persistentData.enemyData.enemySubLevel;
    const int packCount = ed.packCount;
    const float bossTime = ed.timeToBeatBoss;
    const float dps = gd.GetTotalWeaponDps();
    const double cap = EarningCapInBosses * gd.CalculateEnemyGold(level, packCount, false);

    double earnings = 0.0;
    int count = 0;
    bool advancing = true;
    // Every round takes at least 2.5 s and every round but the last credits an enemy's gold, which
    // never falls below a twentieth of a boss of the starting wave: the loop ends after a few hundred
    // rounds at most, however long the player was away.
    if (cap > 0.0 && dps > 0.0f && t > 0.0f) {
        do {
            const float kill = KillSeconds(gd.CalculateEnemyHealth(level, subLevel), dps);
            const float seconds = std::max(kill, 1.0f) + 1.5f;
            if (subLevel == packCount && seconds > bossTime) advancing = false;
            if (advancing) Advance(level, subLevel, packCount);
            t -= seconds;
            if (t > 0.0f) earnings += gd.CalculateEnemyGold(level, subLevel, false);
            earnings = std::min(earnings, cap);
            ++count;
        } while (earnings < cap && t > 0.0f);
    }

    session.offlineEarnings = earnings;
    if (earnings > 0.0) session.passedLevelCount = count;
    Log::Info("Offline Earnings: {} EnemyLevel: {} EnemySubLevel: {}", earnings, level, subLevel);
    return earnings > 0.0;
}

float OfflineProgress::CalculateTimeForOfflineEarningLimit(const GameDataController& gd) {
    const auto& ed = gd.staticData.enemyData;
    int level = gd.persistentData.enemyData.enemyLevel;
    int subLevel = gd.persistentData.enemyData.enemySubLevel;
    const int packCount = ed.packCount;
    const float dps = gd.GetTotalWeaponDps();
    const double cap = EarningCapInBosses * gd.CalculateEnemyGold(level, packCount, false);
    if (dps <= 0.0f || cap <= 0.0) return 0.0f;

    float seconds = 0.0f;
    double earnings = 0.0;
    bool advancing = true;
    do {
        const float kill = KillSeconds(gd.CalculateEnemyHealth(level, subLevel), dps);
        if (subLevel == packCount && kill > ed.timeToBeatBoss) advancing = false;
        if (advancing) Advance(level, subLevel, packCount);
        seconds += kill;
        earnings += gd.CalculateEnemyGold(level, subLevel, false);
    } while (earnings < cap);
    return seconds;
}

} // namespace orrivex::core
