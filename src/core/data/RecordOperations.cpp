// The data controller's named changes of the saved game outside the board: the tutorial's progress,
// the wave's progress, the castle, the store's and the wheel's timers, the rate prompt and the
// notification identifiers. None of them saves; the caller's moment does (SaveMoment.h).
#include "core/data/GameDataController.h"
#include "core/data/PersistentData.h"
#include "core/data/StaticData.h"
#include "core/game/GameController.h"
#include "engine/WallClock.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace orrivex::core {

using data::TutorialState;

// The step is stored as given, without comparing it to the current one, so a caller can also move
// the tutorial backwards.
void GameDataController::AdvanceTutorialTo(TutorialState step) {
    persistentData.persistentPlayerData.tutorialState = step;
}

TutorialState GameDataController::ResumeTutorial() {
    // A reference to the saved field, so the assignment below rewrites the record itself; the step
    // is worked out from the stored one and the highest merge level reached.
    auto& state = persistentData.persistentPlayerData.tutorialState;
    state = GameController::ResumedTutorialStep(state, persistentData.playerData.maxMergeLevel);
    return state;
}

TutorialState GameDataController::CompleteTutorialStep() {
    auto& state = persistentData.persistentPlayerData.tutorialState;
    // The tutorial has separate stretches with their own endings: TapExplanation closes the main
    // one, while DamageTaken and Prestige2 lead to Finished. A state without a case stays as it is
    // and is returned unchanged.
    switch (state) {
    case TutorialState::TapExplanation: state = TutorialState::MainTutorialFinished; break;
    case TutorialState::DamageTaken:
    case TutorialState::Prestige2: state = TutorialState::Finished; break;
    case TutorialState::Prestige1: state = TutorialState::Prestige2; break;
    default: break;
    }
    return state;
}

TutorialState GameDataController::AdvanceToNextTutorialStep() {
    auto& state = persistentData.persistentPlayerData.tutorialState;
    state = TutorialState(int(state) + 1);
    return state;
}

// Jumps the counter to the last place of the pack, so the next EnemyDefeated call reports the wave
// as beaten.
void GameDataController::StartBossFight() { persistentData.enemyData.enemySubLevel = staticData.enemyData.packCount; }

void GameDataController::RestartWave() { persistentData.enemyData.enemySubLevel = 1; }

bool GameDataController::EnemyDefeated() {
    auto& enemy = persistentData.enemyData;
    // The counter starts at 1 and names the enemy being fought. With a packCount of 5, the defeat
    // at 4 gives 5 and false, and the defeat at 5 gives 6 and true; it then stays past the end
    // until PassWave or RestartWave sets it back to 1.
    enemy.enemySubLevel += 1;
    return enemy.enemySubLevel > staticData.enemyData.packCount;
}

void GameDataController::PassWave() {
    const int wave = persistentData.enemyData.enemyLevel;
    // At the largest int the wave number stays put, since adding 1 would overflow.
    UpdateEnemyLevel(wave < std::numeric_limits<int>::max() ? wave + 1 : wave);
    persistentData.enemyData.enemySubLevel = 1;
}

void GameDataController::FallBackWaves(int waves) {
    auto& enemy = persistentData.enemyData;
    // The subtraction runs in 64 bits so that it cannot overflow, and the result stops at wave 1:
    // from wave 3, falling back 5 gives -2 and so 1. The place within the pack is left alone.
    enemy.enemyLevel = int(std::max<int64_t>(1, int64_t(enemy.enemyLevel) - waves));
}

void GameDataController::RecordCastleHealth(int health) { persistentData.playerData.castleHealth = health; }

bool GameDataController::CastleBadlyDamaged() {
    auto& life = persistentData.persistentPlayerData;
    // The saved flag makes this a one-time event: the first call overwrites the tutorial step and
    // returns true, later calls change nothing and return false.
    if (life.damageTakenTutorialShown) return false;
    life.damageTakenTutorialShown = true;
    life.tutorialState = TutorialState::DamageTaken;
    return true;
}

void GameDataController::StartFreeWeaponCooldown() {
    const float minutes = staticData.miscData.buyWeaponWithAdPeriod;
    persistentData.timestampData.buyWeaponWithAdTime = engine::WallClock::Instance->Now().AddMinutes(minutes);
}

void GameDataController::UseFreeDailySpin() {
    // The wait is counted from the moment of the spin, not from a calendar midnight.
    persistentData.timestampData.spinResetTime = engine::WallClock::Instance->Now().AddDays(1);
}

bool GameDataController::UseBonusSpin() {
    int& spins = persistentData.inventoryData.bonusSpinCount;
    // With no spins left the count is untouched, so it cannot be pushed below zero here.
    if (spins <= 0) return false;
    --spins;
    return true;
}

void GameDataController::MarkGameRated() { persistentData.persistentPlayerData.gameRated = true; }

void GameDataController::RememberInactivityNotification(int id) { persistentData.notificationData.inactiveId = id; }

void GameDataController::RememberOfflineLimitNotification(int id) {
    persistentData.notificationData.offlineEarningsLimitId = id;
}

} // namespace orrivex::core
