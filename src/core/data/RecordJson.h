// The JSON member lists of the game's records (see JsonFields.h): which members a record reads and
// writes, under which names, in the written order. Only the files that read or write records
// include this; the records' own headers declare JsonFields() and stay free of the JSON library.
#pragma once

#include "core/data/AchievementPersistentData.h"
#include "core/data/AchievementStaticData.h"
#include "core/data/AnalyticsData.h"
#include "core/data/DailyGiftPersistentData.h"
#include "core/data/EnemyData.h"
#include "core/data/EnemyInstance.h"
#include "core/data/HardCurrencyData.h"
#include "core/data/InventoryData.h"
#include "core/data/JsonDateTime.h"
#include "core/data/JsonFields.h"
#include "core/data/MiscData.h"
#include "core/data/NotificationData.h"
#include "core/data/PersistentData.h"
#include "core/data/PersistentPlayerData.h"
#include "core/data/PlayerData.h"
#include "core/data/PrestigeInstancePlayerData.h"
#include "core/data/RewardData.h"
#include "core/data/SlotData.h"
#include "core/data/StaticData.h"
#include "core/data/StoreItemData.h"
#include "core/data/TimestampData.h"
#include "core/data/WeaponData.h"
#include "core/data/WeaponInstance.h"
#include "core/data/WeaponStoreInstance.h"

#include <tuple>

namespace orrivex::core::data {

// The body completes the auto return type declared in the record's own header; a source file that
// includes only that header cannot call JsonFields(). Each Field ties a JSON name to a member
// pointer, so a C++ member can be renamed without touching existing documents as long as the
// string stays the same. constexpr makes these functions implicitly inline, so several source
// files may include them.
constexpr auto AchievementStaticData::JsonFields() {
    return std::tuple{
        Field("name", &AchievementStaticData::name),
        Field("googlePlayId", &AchievementStaticData::googlePlayId),
        Field("categoryName", &AchievementStaticData::categoryName),
        Field("index", &AchievementStaticData::index),
        Field("maxProgress", &AchievementStaticData::maxProgress),
        Field("rewardAmount", &AchievementStaticData::rewardAmount),
    };
}

// bossXp1 to bossXp4 and goldModifier1 to goldModifier5 are separate members, not arrays, so a
// further step needs its own member and its own entry here.
constexpr auto EnemyData::JsonFields() {
    return std::tuple{
        Field("baseHealth", &EnemyData::baseHealth),
        Field("bossCoef", &EnemyData::bossCoef),
        Field("bossXp1", &EnemyData::bossXp1),
        Field("bossXp2", &EnemyData::bossXp2),
        Field("bossXp3", &EnemyData::bossXp3),
        Field("bossXp4", &EnemyData::bossXp4),
        Field("bossDamage", &EnemyData::bossDamage),
        Field("minionDamage", &EnemyData::minionDamage),
        Field("goldModifier1", &EnemyData::goldModifier1),
        Field("goldModifier2", &EnemyData::goldModifier2),
        Field("goldModifier3", &EnemyData::goldModifier3),
        Field("goldModifier4", &EnemyData::goldModifier4),
        Field("goldModifier5", &EnemyData::goldModifier5),
        Field("healthModifier", &EnemyData::healthModifier),
        Field("names", &EnemyData::names),
        Field("packCount", &EnemyData::packCount),
        Field("timeToBeatBoss", &EnemyData::timeToBeatBoss),
    };
}

// A member left out of such a list still compiles but takes no part in the JSON, so a new cost
// needs an entry here as well as in the struct.
constexpr auto HardCurrencyData::JsonFields() {
    return std::tuple{
        Field("weaponBaseCost", &HardCurrencyData::weaponBaseCost),
        Field("dailySpinCost", &HardCurrencyData::dailySpinCost),
        Field("speedBoostCost", &HardCurrencyData::speedBoostCost),
        Field("offlineEarningBoostCost", &HardCurrencyData::offlineEarningBoostCost),
        Field("playerLevelUpReward", &HardCurrencyData::playerLevelUpReward),
    };
}

// The two slot lists pass through as whole arrays although just the last entry counts: [4, 6, 8]
// means 8 slots. speedBoostDurationPerItem is positional, with entry 0 for the first boost and
// entry 3 for the fourth, so its order must be kept.
constexpr auto MiscData::JsonFields() {
    return std::tuple{
        Field("baseMergeXp", &MiscData::baseMergeXp),
        Field("baseNewMergeXp", &MiscData::baseNewMergeXp),
        Field("mergeXpModifier", &MiscData::mergeXpModifier),
        Field("baseWeaponCost", &MiscData::baseWeaponCost),
        Field("baseWeaponCostModifier", &MiscData::baseWeaponCostModifier),
        Field("baseWeaponDps", &MiscData::baseWeaponDps),
        Field("baseWeaponModifier", &MiscData::baseWeaponModifier),
        Field("buyWeaponWithAdPeriod", &MiscData::buyWeaponWithAdPeriod),
        Field("crateSpawnPeriod", &MiscData::crateSpawnPeriod),
        Field("crateUpgradeChance", &MiscData::crateUpgradeChance),
        Field("giftChestSpawnTimeMax", &MiscData::giftChestSpawnTimeMax),
        Field("giftChestSpawnTimeMin", &MiscData::giftChestSpawnTimeMin),
        Field("mergeSlotPerLevel", &MiscData::mergeSlotPerLevel),
        Field("offlineCrateSpawnPeriod", &MiscData::offlineCrateSpawnPeriod),
        Field("platformSlotPerLevel", &MiscData::platformSlotPerLevel),
        Field("speedBoostDurationPerItem", &MiscData::speedBoostDurationPerItem),
        Field("speedBoostMaxDuration", &MiscData::speedBoostMaxDuration),
        Field("weaponCostModifier", &MiscData::weaponCostModifier),
    };
}

// The order of prestigeMinLevel matters, because the prestige count picks the entry: with three
// entries, count 1 takes entry 1 and count 5 takes min(5, 2) = 2, the last. The list needs at
// least one entry, since an empty one would give index -1.
constexpr auto PlayerData::JsonFields() {
    return std::tuple{
        Field("baseWeaponDamage", &PlayerData::baseWeaponDamage),
        Field("baseXp", &PlayerData::baseXp),
        Field("damageModifier", &PlayerData::damageModifier),
        Field("prestigeMinLevel", &PlayerData::prestigeMinLevel),
        Field("weaponsDamageMultiplierPerPrestige", &PlayerData::weaponsDamageMultiplierPerPrestige),
        Field("xpModifier", &PlayerData::xpModifier),
        Field("baseCastleHealth", &PlayerData::baseCastleHealth),
        Field("castleRegenerationInterval", &PlayerData::castleRegenerationInterval),
    };
}

// Shared front part of the two reward lists below; a member added here appears in both. It must
// stay above them, because its auto return type has to be deduced before they can call it.
constexpr auto RewardData::JsonFields() {
    return std::tuple{
        Field("amount", &RewardData::amount),
        Field("subTypeId", &RewardData::subTypeId),
        Field("typeId", &RewardData::typeId),
    };
}

// tuple_cat puts the shared members first, so the order is amount, subTypeId, typeId, subTextId.
constexpr auto DailyRewardData::JsonFields() {
    return std::tuple_cat(RewardData::JsonFields(), std::tuple{Field("subTextId", &DailyRewardData::subTextId)});
}

// Built like the daily reward, with weight as the fourth member in place of subTextId.
constexpr auto SpinRewardData::JsonFields() {
    return std::tuple_cat(RewardData::JsonFields(), std::tuple{Field("weight", &SpinRewardData::weight)});
}

// The compiler does not compare a name with its member: pairing "posX" with posY would build and
// silently exchange the coordinates of existing documents.
constexpr auto SlotData::JsonFields() {
    return std::tuple{
        Field("highlightPosX", &SlotData::highlightPosX),
        Field("highlightPosY", &SlotData::highlightPosY),
        Field("instanceId", &SlotData::instanceId),
        Field("level", &SlotData::level),
        Field("posX", &SlotData::posX),
        Field("posY", &SlotData::posY),
        Field("slotRot", &SlotData::slotRot),
        Field("textPosX", &SlotData::textPosX),
        Field("textPosY", &SlotData::textPosY),
    };
}

// Joins the balancing records into one document. The nested records bring their own lists, so a
// new member of MiscData or PlayerData needs no change here.
constexpr auto StaticData::JsonFields() {
    return std::tuple{
        Field("achievements", &StaticData::achievements),
        Field("dailyRewards", &StaticData::dailyRewards),
        Field("enemyData", &StaticData::enemyData),
        Field("mergeSlots", &StaticData::mergeSlots),
        Field("miscData", &StaticData::miscData),
        Field("platformSlots", &StaticData::platformSlots),
        Field("playerData", &StaticData::playerData),
        Field("spinRewards", &StaticData::spinRewards),
        Field("storeItems", &StaticData::storeItems),
        Field("weapons", &StaticData::weapons),
        Field("hardCurrencyData", &StaticData::hardCurrencyData),
    };
}

constexpr auto StoreItemData::JsonFields() {
    return std::tuple{
        Field("amount", &StoreItemData::amount),
        Field("categoryType", &StoreItemData::categoryType),
        Field("price", &StoreItemData::price),
        Field("productTypeId", &StoreItemData::productTypeId),
    };
}

// The entries stand two to a line but count from left to right: critMultiplier is second and level
// third.
constexpr auto WeaponData::JsonFields() {
    return std::tuple{
        Field("critChance", &WeaponData::critChance), Field("critMultiplier", &WeaponData::critMultiplier),
        Field("level", &WeaponData::level),           Field("name", &WeaponData::name),
        Field("rateOfFire", &WeaponData::rateOfFire), Field("typeId", &WeaponData::typeId),
    };
}

} // namespace orrivex::core::data

namespace orrivex::core::data::v2 {

// Just progress and state are saved; maxProgress and rewardAmount stay in AchievementStaticData,
// so changing them there needs no change to existing saves. The name member occurs in both lists.
constexpr auto AchievementPersistentData::JsonFields() {
    return std::tuple{
        Field("name", &AchievementPersistentData::name),
        Field("currentProgress", &AchievementPersistentData::currentProgress),
        Field("state", &AchievementPersistentData::state),
    };
}

// NewSave gives both first play times the same now; the durations and the ad count start from the
// struct's own defaults.
constexpr auto AnalyticsData::JsonFields() {
    return std::tuple{
        Field("currentPrestigeActiveDuration", &AnalyticsData::currentPrestigeActiveDuration),
        Field("firstCurrentPrestigePlayTime", &AnalyticsData::firstCurrentPrestigePlayTime),
        Field("firstLifetimePlayTime", &AnalyticsData::firstLifetimePlayTime),
        Field("lifetimeActiveDuration", &AnalyticsData::lifetimeActiveDuration),
        Field("watchedRewardedAdCount", &AnalyticsData::watchedRewardedAdCount),
    };
}

// A tuple even for a single member, the same form as the longer lists.
constexpr auto DailyGiftPersistentData::JsonFields() {
    return std::tuple{Field("lastHardCurrencyRewardTime", &DailyGiftPersistentData::lastHardCurrencyRewardTime)};
}

// Stored under enemyData, which FromText requires to be an object. An empty object passes that
// test, and the three members then keep the values of the defaults given to Load.
constexpr auto EnemyInstance::JsonFields() {
    return std::tuple{
        Field("enemyIndex", &EnemyInstance::enemyIndex),
        Field("enemyLevel", &EnemyInstance::enemyLevel),
        Field("enemySubLevel", &EnemyInstance::enemySubLevel),
    };
}

// Also a required record. If playerCrystal alone is absent, the player gets the amount in the
// defaults, which is 20 when they come from NewSave.
constexpr auto InventoryData::JsonFields() {
    return std::tuple{
        Field("bonusSpinCount", &InventoryData::bonusSpinCount),
        Field("dailySpinUsed", &InventoryData::dailySpinUsed),
        Field("playerCrystal", &InventoryData::playerCrystal),
    };
}

// Not among the required records, so a save without it still loads and keeps the default
// identifiers.
constexpr auto NotificationData::JsonFields() {
    return std::tuple{
        Field("inactiveId", &NotificationData::inactiveId),
        Field("offlineEarningsLimitId", &NotificationData::offlineEarningsLimitId),
    };
}

// The strings enemyData, inventoryData, persistentPlayerData and playerData must match
// PersistentDataFile::RequiredRecords; if one is renamed in just one of the two places, FromText
// refuses the saves written here. The three list names begin with a capital letter, unlike the
// others, and existing saves hold them in that spelling.
constexpr auto PersistentData::JsonFields() {
    return std::tuple{
        Field("analyticsData", &PersistentData::analyticsData),
        Field("enemyData", &PersistentData::enemyData),
        Field("inventoryData", &PersistentData::inventoryData),
        Field("notificationData", &PersistentData::notificationData),
        Field("persistentPlayerData", &PersistentData::persistentPlayerData),
        Field("playerData", &PersistentData::playerData),
        Field("timestampData", &PersistentData::timestampData),
        Field("dailyGiftData", &PersistentData::dailyGiftData),
        Field("WeaponList", &PersistentData::WeaponList),
        Field("WeaponStoreList", &PersistentData::WeaponStoreList),
        Field("AchievementPersistentList", &PersistentData::AchievementPersistentList),
    };
}

// ResetPlayerData does not touch these members. One that should start again with each run belongs
// in PrestigeInstancePlayerData instead.
constexpr auto PersistentPlayerData::JsonFields() {
    return std::tuple{
        Field("lifetimeMaxWave", &PersistentPlayerData::lifetimeMaxWave),
        Field("lifetimeMaxWeaponLevel", &PersistentPlayerData::lifetimeMaxWeaponLevel),
        Field("prestigeCount", &PersistentPlayerData::prestigeCount),
        Field("tutorialState", &PersistentPlayerData::tutorialState),
        Field("gameRated", &PersistentPlayerData::gameRated),
        Field("prestigeTutorialShown", &PersistentPlayerData::prestigeTutorialShown),
        Field("damageTakenTutorialShown", &PersistentPlayerData::damageTakenTutorialShown),
        Field("lastOpenedVersion", &PersistentPlayerData::lastOpenedVersion),
        Field("installVersion", &PersistentPlayerData::installVersion),
    };
}

// A new member also needs a line in ResetPlayerData when its struct default is not the right
// start, as with playerLevel and weaponsDamageMultiplier, which go from 0 to 1. An infinite or NaN
// playerGold makes Write refuse the whole save, not just this member.
constexpr auto PrestigeInstancePlayerData::JsonFields() {
    return std::tuple{
        Field("lastActiveTime", &PrestigeInstancePlayerData::lastActiveTime),
        Field("maxMergeLevel", &PrestigeInstancePlayerData::maxMergeLevel),
        Field("playerGold", &PrestigeInstancePlayerData::playerGold),
        Field("playerLevel", &PrestigeInstancePlayerData::playerLevel),
        Field("playerXp", &PrestigeInstancePlayerData::playerXp),
        Field("speedBoostDuration", &PrestigeInstancePlayerData::speedBoostDuration),
        Field("weaponsDamageMultiplier", &PrestigeInstancePlayerData::weaponsDamageMultiplier),
        Field("speedBoostConsecutiveIndex", &PrestigeInstancePlayerData::speedBoostConsecutiveIndex),
        Field("castleHealth", &PrestigeInstancePlayerData::castleHealth),
    };
}

// NewSave sets all four, and not to the same moment: the ad and spin times to now, the last login
// to midnight today and the first login to ten years before that.
constexpr auto TimestampData::JsonFields() {
    return std::tuple{
        Field("buyWeaponWithAdTime", &TimestampData::buyWeaponWithAdTime),
        Field("firstDailyLoginTime", &TimestampData::firstDailyLoginTime),
        Field("lastDailyLoginTime", &TimestampData::lastDailyLoginTime),
        Field("spinResetTime", &TimestampData::spinResetTime),
    };
}

// One entry of WeaponList. It names its slot and type by id, and figures such as critChance and
// rateOfFire stay in WeaponData rather than in the save.
constexpr auto WeaponInstance::JsonFields() {
    return std::tuple{
        Field("isCrateOpened", &WeaponInstance::isCrateOpened),
        Field("slotId", &WeaponInstance::slotId),
        Field("typeId", &WeaponInstance::typeId),
    };
}

// The save holds how many were bought, not the resulting price, so a change to the cost constants
// in MiscData needs no change to stored entries.
constexpr auto WeaponStoreInstance::JsonFields() {
    return std::tuple{
        Field("boughtCount", &WeaponStoreInstance::boughtCount),
        Field("typeId", &WeaponStoreInstance::typeId),
    };
}

} // namespace orrivex::core::data::v2

namespace orrivex::core::util {

// A time is a record with the single member value, so lastActiveTime sits one level deeper in the
// JSON than a plain number. The data:: prefix is needed because this namespace is util, outside
// the one that holds Field.
constexpr auto JsonDateTime::JsonFields() { return std::tuple{data::Field("value", &JsonDateTime::value)}; }

} // namespace orrivex::core::util
