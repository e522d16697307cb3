// The balancing document: every number of the game that is a design choice rather than a rule. It is
// read once at start-up and then only read, except for the slots' run-time scene links.
#pragma once

#include "core/data/AchievementStaticData.h"
#include "core/data/EnemyData.h"
#include "core/data/HardCurrencyData.h"
#include "core/data/MiscData.h"
#include "core/data/PlayerData.h"
#include "core/data/RewardData.h"
#include "core/data/SlotData.h"
#include "core/data/StoreItemData.h"
#include "core/data/WeaponData.h"

#include <vector>

namespace orrivex::core::data {

struct StaticData {
    std::vector<AchievementStaticData> achievements; // in the order the achievement list is built
    std::vector<DailyRewardData> dailyRewards;       // day 1, day 2, ... of the login streak
    EnemyData enemyData;
    std::vector<SlotData> mergeSlots;
    MiscData miscData;
    std::vector<SlotData> platformSlots;
    PlayerData playerData;
    std::vector<SpinRewardData> spinRewards;
    std::vector<StoreItemData> storeItems;
    std::vector<WeaponData> weapons; // indexed by type id
    HardCurrencyData hardCurrencyData;

    // First entry with that id, or null.
    const WeaponData* GetWeaponDataByTypeId(int typeId) const;
    SlotData* GetMergeSlotDataById(int instanceId);
    SlotData* GetPlatformSlotDataById(int instanceId);
    const SlotData* GetMergeSlotDataById(int instanceId) const;
    const SlotData* GetPlatformSlotDataById(int instanceId) const;

    static constexpr auto JsonFields(); // the JSON members: core/data/RecordJson.h
};

} // namespace orrivex::core::data
