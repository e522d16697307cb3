// Economy and timing constants of the balancing document: ballista prices and damage growth, crate
// and gift-chest timing, the number of slots built and the speed-boost durations.
#pragma once

#include <vector>

namespace orrivex::core::data {

struct MiscData {
    float baseMergeXp = 0; // baseMergeXp, baseNewMergeXp and mergeXpModifier are carried only
    float baseNewMergeXp = 0;
    float mergeXpModifier = 0;
    float baseWeaponCost = 0;         // gold cost base of type 0
    float baseWeaponCostModifier = 0; // growth of the base cost per type id
    float baseWeaponDps = 0;          // damage-per-second base of type 0
    float baseWeaponModifier = 0;     // growth of damage per type id
    float buyWeaponWithAdPeriod = 0;  // minutes before the store's free ballista returns
    float crateSpawnPeriod = 0;       // seconds between periodic crates
    float crateUpgradeChance = 0;     // 0..1
    float giftChestSpawnTimeMax = 0;
    float giftChestSpawnTimeMin = 0;
    std::vector<int> mergeSlotPerLevel;           // only the last entry is read: merge slots built
    float offlineCrateSpawnPeriod = 0;            // modified offline seconds per crate granted on return
    std::vector<int> platformSlotPerLevel;        // only the last entry is read: platform slots built
    std::vector<float> speedBoostDurationPerItem; // seconds for the 1st..4th consecutive boost
    float speedBoostMaxDuration = 0;
    float weaponCostModifier = 0; // price growth per ballista of a type already bought

    static constexpr auto JsonFields(); // the JSON members: core/data/RecordJson.h
};

} // namespace orrivex::core::data
