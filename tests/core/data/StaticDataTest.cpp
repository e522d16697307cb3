/*
 * Checks how JSON text becomes a StaticData and what the lookups on the result return. Each test
 * passes a small inline document to ReadUnchecked, which parses it into a fresh object and returns
 * that by value, and then compares single members. The helper calls nothing but the parser, so the
 * documents can leave out most members or repeat an identifier on purpose.
 */
#include "core/data/RecordJson.h"
#include "core/data/StaticData.h"
#include "core/data/StaticDataLoader.h"

#include <gtest/gtest.h>

using namespace orrivex::core::data;

namespace {

// Uses EXPECT rather than ASSERT because gtest's ASSERT macros return without a value and so only
// compile in void functions. After a failed parse the test is marked failed but still goes on with
// whatever was read.
StaticData ReadUnchecked(const std::string& text) {
    StaticData data;
    JsonReadContext context("data.json");
    EXPECT_TRUE(ReadJsonText(text, data, context)) << context.Error();
    return data;
}

} // namespace

TEST(StaticData, MembersAbsentFromTheDocumentKeepTheirDefaults) {
    StaticData data = ReadUnchecked(R"({
        "weapons": [{"typeId": 0, "level": 1, "name": "Oak Scorpion"}],
        "enemyData": {"packCount": 10},
        "miscData": {"mergeSlotPerLevel": [4]}
    })");
    // Asserted, because weapons[0] below would be undefined behaviour on an empty vector.
    ASSERT_EQ(data.weapons.size(), 1u);
    EXPECT_EQ(data.weapons[0].name, "Oak Scorpion");
    EXPECT_EQ(data.weapons[0].rateOfFire, 0.0f);
    EXPECT_EQ(data.weapons[0].critChance, 0.0f);
    EXPECT_EQ(data.enemyData.packCount, 10);
    EXPECT_EQ(data.enemyData.bossCoef, 0.0f);
    EXPECT_TRUE(data.enemyData.names.empty());
    // The braces select the initializer-list constructor: one element with the value 4, not four
    // zeros.
    EXPECT_EQ(data.miscData.mergeSlotPerLevel, std::vector<int>{4});
    EXPECT_TRUE(data.miscData.speedBoostDurationPerItem.empty());
    EXPECT_TRUE(data.achievements.empty());
    EXPECT_EQ(data.playerData.baseCastleHealth, 0);
    EXPECT_EQ(data.hardCurrencyData.dailySpinCost, 0);
}

// Unknown members appear inside an array element, at the root and in a nested object; the known
// dailySpinCost beside one of them must still arrive.
TEST(StaticData, MembersTheSchemaDoesNotNameAreIgnored) {
    StaticData data = ReadUnchecked(R"({
        "weapons": [{"typeId": 0, "level": 1, "damage": 5, "model": "x"}],
        "seasonalEvents": [1, 2, 3],
        "hardCurrencyData": {"dailySpinCost": 25, "vipDiscount": 0.5}
    })");
    EXPECT_EQ(data.weapons.size(), 1u);
    EXPECT_EQ(data.hardCurrencyData.dailySpinCost, 25);
}

TEST(StaticData, RewardsReadTheirBaseMembersAndTheirOwn) {
    StaticData data = ReadUnchecked(R"({
        "dailyRewards": [{"amount": 2.5, "subTypeId": 1, "typeId": 1, "subTextId": 3}],
        "spinRewards": [{"amount": 1, "typeId": 3, "weight": 0.125}]
    })");
    EXPECT_EQ(data.dailyRewards[0].amount, 2.5);
    EXPECT_EQ(data.dailyRewards[0].typeId, RewardType::Crystal);
    EXPECT_EQ(data.dailyRewards[0].subTypeId, 1);
    EXPECT_EQ(data.dailyRewards[0].subTextId, 3);
    EXPECT_EQ(data.spinRewards[0].typeId, RewardType::LuckySpin);
    // 0.125 is a power of two, so float holds it exactly and plain equality works.
    EXPECT_EQ(data.spinRewards[0].weight, 0.125f);
}

TEST(StaticData, LookupsReturnTheFirstMatchOrNull) {
    StaticData data = ReadUnchecked(R"({
        "weapons": [{"typeId": 0, "name": "a"}, {"typeId": 1, "name": "b"}, {"typeId": 1, "name": "c"}],
        "mergeSlots": [{"instanceId": 100, "level": 1}, {"instanceId": 100, "level": 2}],
        "platformSlots": [{"instanceId": 200, "level": 3}]
    })");
    ASSERT_NE(data.GetWeaponDataByTypeId(1), nullptr);
    EXPECT_EQ(data.GetWeaponDataByTypeId(1)->name, "b");
    EXPECT_EQ(data.GetWeaponDataByTypeId(7), nullptr);
    EXPECT_EQ(data.GetWeaponDataByTypeId(-1), nullptr);
    ASSERT_NE(data.GetMergeSlotDataById(100), nullptr);
    EXPECT_EQ(data.GetMergeSlotDataById(100)->level, 1);
    // Each lookup searches its own list: 200 exists only among the platform slots and 100 only
    // among the merge slots.
    EXPECT_EQ(data.GetMergeSlotDataById(200), nullptr);
    EXPECT_EQ(data.GetPlatformSlotDataById(200)->level, 3);
    EXPECT_EQ(data.GetPlatformSlotDataById(100), nullptr);
    EXPECT_TRUE(data.GetPlatformSlotDataById(200)->IsPlatformSlot());
    EXPECT_FALSE(data.GetMergeSlotDataById(100)->IsPlatformSlot());
}
