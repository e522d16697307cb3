// The saved game: the whole progress of a player, written as one JSON document with its members in
// this order. The lists hold shared records because scene objects keep the record they show (a
// ballista its WeaponInstance, an achievement row its progress) while the lists change.
#pragma once

#include "core/data/AchievementPersistentData.h"
#include "core/data/AnalyticsData.h"
#include "core/data/DailyGiftPersistentData.h"
#include "core/data/EnemyInstance.h"
#include "core/data/InventoryData.h"
#include "core/data/NotificationData.h"
#include "core/data/PersistentPlayerData.h"
#include "core/data/PrestigeInstancePlayerData.h"
#include "core/data/TimestampData.h"
#include "core/data/WeaponInstance.h"
#include "core/data/WeaponStoreInstance.h"
#include "engine/DateTime.h"

#include <memory>
#include <vector>

namespace orrivex::core::data::v2 {

struct PersistentData {
    AnalyticsData analyticsData;
    EnemyInstance enemyData;
    InventoryData inventoryData;
    NotificationData notificationData;
    PersistentPlayerData persistentPlayerData;
    PrestigeInstancePlayerData playerData;
    TimestampData timestampData;
    DailyGiftPersistentData dailyGiftData;
    std::vector<std::shared_ptr<WeaponInstance>> WeaponList;
    std::vector<std::shared_ptr<WeaponStoreInstance>> WeaponStoreList;
    std::vector<std::shared_ptr<AchievementPersistentData>> AchievementPersistentList;

    static constexpr double StartingGold = 2000;
    static constexpr int StartingCrystals = 20;
    static constexpr int StartingCastleHealth = 12;
    static constexpr int DailyClocksYearsBack = 10;

    // A fresh save at local time `now`: wave 1, 2000 gold, 20 crystals, the tutorial at its start, and
    // the daily clocks set so that the first start begins a new login streak and a new gift day.
    static PersistentData NewSave(const engine::DateTime& now);
    // The run a prestige starts (castle health is set by the prestige itself).
    static PrestigeInstancePlayerData ResetPlayerData(const engine::DateTime& now);
    static PrestigeInstancePlayerData ResetPlayerData(); // at the wall clock's now
    static EnemyInstance ResetEnemyData();

    static constexpr auto JsonFields(); // the JSON members: core/data/RecordJson.h
};

} // namespace orrivex::core::data::v2
