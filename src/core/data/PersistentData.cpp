/*
 * Builds the starting values of a save: NewSave fills in a whole fresh game on top of the two
 * Reset functions, which also supply the state a prestige starts from; time comes in as a
 * parameter except in the overload that reads the wall clock.
 */
#include "core/data/PersistentData.h"

#include "engine/WallClock.h"

namespace orrivex::core::data::v2 {

PrestigeInstancePlayerData PersistentData::ResetPlayerData(const engine::DateTime& now) {
    PrestigeInstancePlayerData run;
    run.playerGold = StartingGold;
    run.playerLevel = 1;
    run.playerXp = 0;
    run.maxMergeLevel = 1;
    run.lastActiveTime = now;
    run.speedBoostDuration = 0;
    run.weaponsDamageMultiplier = 1;
    run.castleHealth = 0;
    run.speedBoostConsecutiveIndex = 0;
    return run;
}

PrestigeInstancePlayerData PersistentData::ResetPlayerData() {
    return ResetPlayerData(engine::WallClock::Instance->Now());
}

EnemyInstance PersistentData::ResetEnemyData() {
    EnemyInstance enemy;
    enemy.enemyIndex = 0;
    enemy.enemyLevel = 1;
    enemy.enemySubLevel = 1;
    return enemy;
}

PersistentData PersistentData::NewSave(const engine::DateTime& now) {
    const engine::DateTime today = now.Date();
    // For a now of 14:30, today is 00:00 of that day and longAgo is 00:00 ten years before.
    const engine::DateTime longAgo = today.AddYears(-DailyClocksYearsBack);

    PersistentData save;
    save.analyticsData.firstLifetimePlayTime = now;
    save.analyticsData.firstCurrentPrestigePlayTime = now;
    save.enemyData = ResetEnemyData();
    save.inventoryData.playerCrystal = StartingCrystals;
    save.persistentPlayerData.tutorialState = TutorialState::Welcome1;
    save.playerData = ResetPlayerData(now);
    // Must follow the ResetPlayerData assignment, which leaves castleHealth at 0 and would
    // overwrite the 12 set here.
    save.playerData.castleHealth = StartingCastleHealth;
    save.timestampData.firstDailyLoginTime = longAgo;
    save.timestampData.lastDailyLoginTime = today;
    save.timestampData.spinResetTime = now;
    save.timestampData.buyWeaponWithAdTime = now;
    save.dailyGiftData.lastHardCurrencyRewardTime = longAgo;
    return save;
}

} // namespace orrivex::core::data::v2
