#include "core/rules/OfflineProgress.h"

#include "core/data/GameDataController.h"
#include "core/rules/Economy.h"
#include "core/util/EventManager.h"
#include "core/util/EventName.h"
#include "engine/Log.h"
#include "engine/WallClock.h"

#include <algorithm>

namespace orrivex {
using data::TutorialState;
using engine::Log;

namespace {

// The next enemy of the walk: the next of the pack, or the first of the next wave after the boss.
void Advance(int& level, int& subLevel, int packCount) {
    if (subLevel + 1 > packCount) {
        subLevel = 1;
        ++level;
    } else {
        ++subLevel;
    }
}

} // namespace

OfflineProgress::OfflineProgress(GameDataController& gd, Economy& economy, Hooks h)
    : hooks(std::move(h)), gd_(gd), economy_(economy) {}

void OfflineProgress::OnApplicationPause(bool paused) {
    if (!paused) AppResume();
}

void OfflineProgress::AppResume() {
    CalculateIdleStateChanges();
    util::EventManager::TriggerEvent(util::EventName::GameResume);
}

void OfflineProgress::CalculateIdleStateChanges() {
    auto& run = gd_.persistentData.playerData;
    auto& session = gd_.sessionData;
    const auto& ed = gd_.staticData.enemyData;

    float away = 0.0f;
    if (auto* clock = engine::WallClock::Instance)
        away = static_cast<float>((clock->Now() - run.lastActiveTime).TotalSeconds());
    else
        Log::Error("CalculateIdleStateChanges: no wall clock");
    // A clock set back must not hand out speed-boost time or a negative absence.
    away = std::max(away, 0.0f);

    run.speedBoostDuration = std::max(0.0f, run.speedBoostDuration - away);
    session.offlineDuration = away;
    float t = away / 10.0f;
    session.modifiedOfflineDuration = t;

    int level = gd_.persistentData.enemyData.enemyLevel;
    int subLevel = gd_.persistentData.enemyData.enemySubLevel;
    const int packCount = ed.packCount;
    const float bossTime = ed.timeToBeatBoss;
    const float dps = economy_.GetTotalWeaponDps();
    const double cap = EarningCapInBosses * economy_.CalculateEnemyGold(level, packCount, false);

    double earnings = 0.0;
    int count = 0;
    bool advancing = true;
    // Every round takes at least 2.5 s and every round but the last credits an enemy's gold, which
    // never falls below a twentieth of a boss of the starting wave: the loop ends after a few hundred
    // rounds at most, however long the player was away.
    if (cap > 0.0 && dps > 0.0f && t > 0.0f) {
        do {
            const float kill = static_cast<float>(economy_.CalculateEnemyHealth(level, subLevel) / dps);
            const float seconds = std::max(kill, 1.0f) + 1.5f;
            if (subLevel == packCount && seconds > bossTime) advancing = false;
            if (advancing) Advance(level, subLevel, packCount);
            t -= seconds;
            if (t > 0.0f) earnings += economy_.CalculateEnemyGold(level, subLevel, false);
            earnings = std::min(earnings, cap);
            ++count;
        } while (earnings < cap && t > 0.0f);
    }

    session.offlineEarnings = earnings;
    if (earnings > 0.0) session.passedLevelCount = count;
    Log::Info("Offline Earnings: {} EnemyLevel: {} EnemySubLevel: {}", earnings, level, subLevel);

    if (earnings > 0.0 && gd_.persistentData.persistentPlayerData.tutorialState > TutorialState::TapExplanation) {
        // A second resume before the first screen opened replaces the wait rather than queueing twice.
        StopRoutine(welcomeRoutine_);
        welcomeRoutine_ = StartRoutine(ShowWelcomeScreen());
    }
}

engine::Routine OfflineProgress::ShowWelcomeScreen() {
    co_await engine::WaitSeconds{1.0f};
    while (hooks.isRewardedAdReady && !hooks.isRewardedAdReady()) co_await engine::NextFrame();
    if (hooks.showWelcomeScreen) hooks.showWelcomeScreen();
}

float OfflineProgress::CalculateTimeForOfflineEarningLimit() const {
    const auto& ed = gd_.staticData.enemyData;
    int level = gd_.persistentData.enemyData.enemyLevel;
    int subLevel = gd_.persistentData.enemyData.enemySubLevel;
    const int packCount = ed.packCount;
    const float dps = economy_.GetTotalWeaponDps();
    const double cap = EarningCapInBosses * economy_.CalculateEnemyGold(level, packCount, false);
    if (dps <= 0.0f || cap <= 0.0) return 0.0f;

    float seconds = 0.0f;
    double earnings = 0.0;
    bool advancing = true;
    do {
        const float kill = static_cast<float>(economy_.CalculateEnemyHealth(level, subLevel) / dps);
        if (subLevel == packCount && kill > ed.timeToBeatBoss) advancing = false;
        if (advancing) Advance(level, subLevel, packCount);
        seconds += kill;
        earnings += economy_.CalculateEnemyGold(level, subLevel, false);
    } while (earnings < cap);
    return seconds;
}

} // namespace orrivex
