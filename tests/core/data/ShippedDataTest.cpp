// The balancing document that ships with the game: every rule the code relies on, plus the design
// promises the tutorial and the battlefield layout make.
#include "core/data/PersistentData.h"
#include "core/data/StaticDataLoader.h"

#include "DataTestSupport.h"
#include "engine/FileSystem.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

using namespace orrivex::core::data;
using orrivex::core::test::ShippedDataFile;
using orrivex::core::test::ShippedSettingsFile;

namespace {

class ShippedData : public ::testing::Test {
protected:
    void SetUp() override {
        auto error = StaticDataLoader::LoadFile(ShippedDataFile(), data);
        // The message is read only when the assertion fails, which is when error holds one. A
        // failure here also keeps the test body from running on records that did not load.
        ASSERT_EQ(error, std::nullopt) << *error;
    }
    StaticData data;
};

// Counts the slots whose own level has been reached: levels 1, 1 and 3 give 2 at level 2 and 3 at
// level 3.
int OpenAt(const std::vector<SlotData>& slots, int level) {
    return int(std::count_if(slots.begin(), slots.end(), [&](const SlotData& s) { return s.level <= level; }));
}

} // namespace

TEST_F(ShippedData, HasAtLeastFiftyDistinctBallistas) {
    EXPECT_GE(data.weapons.size(), 50u);
    std::map<std::string, int> names;
    // A name not seen before starts at 0 in the map, so its first use counts 1; a second use
    // counts 2 and fails with the name shown.
    for (const WeaponData& w : data.weapons) EXPECT_EQ(++names[w.name], 1) << w.name;
}

TEST_F(ShippedData, TheTutorialSlotsComeFirstAndAreOpenAtLevelOne) {
    ASSERT_GE(data.mergeSlots.size(), 2u);
    EXPECT_EQ(data.mergeSlots[0].instanceId, 100);
    EXPECT_EQ(data.mergeSlots[1].instanceId, 101);
    EXPECT_LE(data.mergeSlots[0].level, 1);
    EXPECT_LE(data.mergeSlots[1].level, 1);
    // Two entries are needed because the tutorial places its ballista on the second platform slot,
    // index 1.
    ASSERT_GE(data.platformSlots.size(), 2u);
    EXPECT_GE(data.platformSlots[1].instanceId, 200);
    EXPECT_LE(data.platformSlots[1].level, 1);
}

TEST_F(ShippedData, TheTutorialPurchasesAreAffordableWithTheStartingGold) {
    // Two buys with the buy button and one in the store, before any enemy drops gold.
    const float base = data.miscData.baseWeaponCost;
    const float growth = data.miscData.weaponCostModifier;
    // Each buy costs growth times the one before, so three buys cost base * (1 + growth +
    // growth²). A base of 100 and a growth of 1.5, for example, would make 100 + 150 + 225 = 475.
    EXPECT_LE(base * (1 + growth + growth * growth), v2::PersistentData::StartingGold);
}

TEST_F(ShippedData, SlotsOpenStepByStepUntilTheFirstPrestige) {
    // The loader refuses an empty prestigeMinLevel, so there is a first entry to read.
    const int firstPrestige = data.playerData.prestigeMinLevel.front();
    for (const auto* slots : {&data.platformSlots, &data.mergeSlots}) {
        for (const SlotData& s : *slots) {
            EXPECT_GE(s.level, 1) << s.instanceId;
            EXPECT_LE(s.level, firstPrestige) << s.instanceId;
        }
    }
    EXPECT_EQ(OpenAt(data.platformSlots, 1), 2);
    EXPECT_GE(OpenAt(data.mergeSlots, 1), 4);
    // Some slots of each kind must still be shut at level 1, or levelling up would have none left
    // to open.
    EXPECT_LT(OpenAt(data.platformSlots, 1), int(data.platformSlots.size()));
    EXPECT_LT(OpenAt(data.mergeSlots, 1), int(data.mergeSlots.size()));
    // The per-level counts tell the same story as the slots' own levels, and every slot is built.
    const auto& platformCounts = data.miscData.platformSlotPerLevel;
    const auto& mergeCounts = data.miscData.mergeSlotPerLevel;
    // Entry i is the count for level i + 1, because levels start at 1 and the table at 0.
    for (size_t i = 0; i < platformCounts.size(); ++i)
        EXPECT_EQ(platformCounts[i], OpenAt(data.platformSlots, int(i) + 1)) << "level " << i + 1;
    for (size_t i = 0; i < mergeCounts.size(); ++i)
        EXPECT_EQ(mergeCounts[i], OpenAt(data.mergeSlots, int(i) + 1)) << "level " << i + 1;
    // The loops above cannot show this: if a slot opened after the table's last level, each entry
    // would still agree with OpenAt while the final count fell short of the list.
    EXPECT_EQ(platformCounts.back(), int(data.platformSlots.size()));
    EXPECT_EQ(mergeCounts.back(), int(data.mergeSlots.size()));
}

TEST_F(ShippedData, PlatformSlotsLineTheWallAndTheMergeGridLiesInTheCourtyardBeforeIt) {
    // The road runs towards +z from the wall; the courtyard is on the camera's side, towards -z.
    const float wallZ = data.platformSlots.front().posY;
    // The two ends start the wrong way round, low end high and high end low, so the first slot
    // replaces both.
    float lowestX = 1e9f, highestX = -1e9f;
    for (const SlotData& s : data.platformSlots) {
        EXPECT_EQ(s.posY, wallZ) << s.instanceId;
        lowestX = std::min(lowestX, s.posX);
        highestX = std::max(highestX, s.posX);
    }
    for (const SlotData& s : data.mergeSlots) {
        EXPECT_LT(s.posY, wallZ) << s.instanceId;
        EXPECT_GE(s.posX, lowestX) << s.instanceId;
        EXPECT_LE(s.posX, highestX) << s.instanceId;
    }
    // No two slots on the same spot.
    std::map<std::pair<float, float>, int> spots;
    // Both lists share one map, so a merge slot lying on a platform slot is caught too. The keys
    // are exact floats: equal positions are found, nearly equal ones are not.
    for (const auto* slots : {&data.platformSlots, &data.mergeSlots})
        for (const SlotData& s : *slots) EXPECT_EQ(++spots[std::make_pair(s.posX, s.posY)], 1) << s.instanceId;
}

TEST_F(ShippedData, RewardTablesAreComplete) {
    EXPECT_GE(data.dailyRewards.size(), 15u);
    ASSERT_EQ(data.spinRewards.size(), 8u);
    // Added up as float in table order, because the rounding of a running total depends on both.
    // Weights that make 1 on paper can still miss it here.
    float total = 0;
    for (const SpinRewardData& r : data.spinRewards) total += r.weight;
    EXPECT_EQ(total, 1.0f); // exact, so that the wheel's draw of 1.0 still lands on a segment
    ASSERT_EQ(data.storeItems.size(), 6u);
    // A pack's productTypeId is its place in the list. From the second pack on, amount and price
    // must both rise strictly; the first has nothing before it to compare with.
    for (size_t k = 0; k < data.storeItems.size(); ++k) {
        EXPECT_EQ(data.storeItems[k].productTypeId, int(k));
        EXPECT_EQ(data.storeItems[k].categoryType, StoreCategoryType::Crystal);
        if (k > 0) {
            EXPECT_GT(data.storeItems[k].amount, data.storeItems[k - 1].amount);
            EXPECT_GT(data.storeItems[k].price, data.storeItems[k - 1].price);
        }
    }
}

TEST_F(ShippedData, PrestigeAlwaysRaisesTheDamageMultiplier) {
    const auto& table = data.playerData.weaponsDamageMultiplierPerPrestige;
    // Starts at 1, the multiplier of a new save, so even the first prestige has to bring a gain.
    float previous = 1;
    for (int count = 1; count <= 20; ++count) {
        // Counts beyond the table keep using its last entry: with five entries, count 1 reads
        // entry 0 and counts 5 to 20 read entry 4.
        const size_t i = std::min(size_t(count - 1), table.size() - 1);
        // The entry is raised to the number of prestiges, so a later entry may be smaller as long
        // as its power still grows: 1.5² is 2.25 and 1.4³ is 2.744.
        const float multiplier = std::pow(table[i], float(count));
        EXPECT_GT(multiplier, previous) << count << " prestiges";
        previous = multiplier;
    }
}

TEST_F(ShippedData, AchievementsAreTheEightyThreeTiersWithTheBuildsGameServiceIds) {
    std::map<std::string, int> tiers = {{"Prestige", 5},   {"ReachWave", 5},    {"MergeWeapons", 5}, {"AdWeapon", 5},
                                        {"SpeedBoost", 5}, {"CrateUpgrade", 5}, {"GiftChest", 5}};
    // Levels 5, 9 and so on up to 49 make 12 categories of 4 tiers, 48 in all; with the 7
    // categories of 5 above, that gives the 83 expected below.
    for (int level = 5; level <= 49; level += 4) tiers["WeaponL" + std::to_string(level) + "Count"] = 4;

    auto settingsText = orrivex::engine::FileSystem::ReadText(ShippedSettingsFile());
    ASSERT_TRUE(settingsText.has_value());
    const auto ids = nlohmann::json::parse(*settingsText).at("gameServiceIds");
    EXPECT_EQ(ids.size(), 83u);

    ASSERT_EQ(data.achievements.size(), 83u);
    std::map<std::string, int> seen;
    int previousTarget = 0;
    for (const AchievementStaticData& a : data.achievements) {
        ASSERT_TRUE(tiers.count(a.categoryName)) << a.categoryName;
        // Index 0 begins a new category, so targets have to rise only within a category and not
        // across the whole list.
        if (a.index == 0) previousTarget = 0;
        EXPECT_GT(a.maxProgress, previousTarget) << a.name;
        previousTarget = a.maxProgress;
        EXPECT_GT(a.rewardAmount, 0) << a.name;
        ++seen[a.categoryName];

        // The key is the category in lower case plus the tier counted from 1: WeaponL5Count at
        // index 0 becomes achievement_weaponl5count1.
        std::string key = "achievement_";
        // std::tolower is undefined for negative values other than EOF, and plain char may be
        // signed, hence the cast.
        for (char c : a.categoryName) key += char(std::tolower(static_cast<unsigned char>(c)));
        key += std::to_string(a.index + 1);
        ASSERT_TRUE(ids.contains(key)) << key;
        EXPECT_EQ(a.googlePlayId, ids.at(key).get<std::string>()) << a.name;
    }
    // Comparing the whole maps finds a category that never appeared as well as one with a wrong
    // number of tiers.
    EXPECT_EQ(seen, tiers);
}
