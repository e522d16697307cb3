/*
 * Checks the economy rules against worked figures: weapon prices and damage, enemy health and
 * gold, purchase suggestions, prestige multipliers, currencies and progress records. A test writes
 * its inputs straight into gd, the static, persistent and session data that the economy object
 * reads, then calls a rule and compares the result or the fields it changed. Many expected values
 * are single-precision results written out in full, so a change in the order or the precision of a
 * calculation shows up as a failure. Inputs stay in gd between calls, and later steps of a test
 * often build on earlier ones.
 */
#include "RulesFixture.h"
#include "core/data/PersistentData.h"
#include "core/data/SessionData.h"
#include "core/data/StaticData.h"
#include "core/data/WeaponStoreInstance.h"

#include "core/rules/PlayerLevelHelper.h"
#include "core/util/EventName.h"
#include "engine/Log.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <utility>

using orrivex::core::data::BonusAdType;
using orrivex::core::util::EventManager;
using orrivex::core::util::EventName;
using orrivex::core::util::ListenerOwner;

namespace orrivex::core::test {
namespace {

class EconomyTest : public RulesTest {
protected:
    // The session holds one bonus type and one timer, so each call replaces the bonus before it. A
    // bonus counts only while its timer is above zero.
    void Bonus(BonusAdType type, float seconds = 20) {
        gd.sessionData.currentBonusAdType = type;
        gd.sessionData.currentBonusAdEffectTimer = seconds;
    }
    // The type must exist in the store, because the looked-up entry is dereferenced without a
    // check.
    void Bought(int typeId, int count) { gd.GetWeaponStoreInstanceByTypeId(typeId)->boughtCount = count; }
};

// The expected figures are the single-precision results; a double computation misses them in the
// last digits (wave 6 would be 16399.290..., type 2's base cost exactly 1024).
TEST_F(EconomyTest, PricesGrowByTypeAndByPurchasesInSinglePrecision) {
    struct Case {
        int typeId;
        int bought;
        double base;
        double price;
        int crystals;
    };
    // Each type costs 3.2 times the one before: 100, 320, 1024. Purchases raise only the gold
    // price, by about 1.15 each, so three of type 2 give 1024 * 1.15^3, roughly 1557.38, while its
    // base cost and its 15 crystals stay put.
    const Case cases[] = {
        {0, 0, 100, 100, 5},
        {1, 0, 320, 320, 10},
        {2, 0, 1024.0001220703125, 1024.0001220703125, 15},
        {2, 3, 1024.0001220703125, 1557.3760401458567, 15},
        {5, 0, 33554.43359375, 33554.43359375, 30},
    };
    for (const auto& c : cases) {
        Bought(c.typeId, c.bought);
        EXPECT_DOUBLE_EQ(economy.GetWeaponBaseCost(c.typeId), c.base) << c.typeId;
        EXPECT_DOUBLE_EQ(economy.GetWeaponInstanceCost(c.typeId), c.price) << c.typeId << " bought " << c.bought;
        EXPECT_EQ(economy.GetWeaponCrystalCost(c.typeId), c.crystals);
        // Puts the count back, so that no purchase leaks into a later case.
        Bought(c.typeId, 0);
    }
}

TEST_F(EconomyTest, DamageScalesWithRateOfFireWhileDamagePerSecondDoesNot) {
    EXPECT_DOUBLE_EQ(economy.GetWeaponDamage(0), 5);
    // One shot of 5 spread over 1 s times the speed multiplier 0.5 makes 10 a second. For type 2
    // the longer interval cancels out: 44.1 / (2 * 0.5) is 44.1 again.
    EXPECT_FLOAT_EQ(economy.GetWeaponDps(0), 10);
    EXPECT_DOUBLE_EQ(economy.GetWeaponDamage(2), 44.099994659423828); // 5 * 2.1^2 * 2 s between shots
    EXPECT_FLOAT_EQ(economy.GetWeaponDps(2), 44.0999947f);
    EXPECT_FLOAT_EQ(economy.GetWeaponSpeedMultiplier(), 0.5f);

    gd.persistentData.playerData.weaponsDamageMultiplier = 1.5f;
    Bonus(BonusAdType::WeaponDamage);
    // 5 * 1.5 from the prestige multiplier, tripled by the running bonus, is 22.5; without the
    // bonus 7.5 remains.
    EXPECT_DOUBLE_EQ(economy.GetWeaponDamage(0), 22.5);
    Bonus(BonusAdType::WeaponDamage, 0); // a run-out timer is no bonus
    EXPECT_DOUBLE_EQ(economy.GetWeaponDamage(0), 7.5);
}

TEST_F(EconomyTest, AnUnknownTypeDealsNothingInsteadOfReadingPastTheTable) {
    engine::LogCapture log;
    EXPECT_EQ(economy.GetWeaponDamage(8), 0.0);
    EXPECT_EQ(economy.GetWeaponDps(-1), 0.0f);
    // One error for each of the two calls: the value 0 keeps the game going and the log keeps the
    // bad type visible.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

TEST_F(EconomyTest, OnlyPlatformBallistasFightAndFeedTheTapDamage) {
    EXPECT_FLOAT_EQ(economy.GetTotalWeaponDps(), 0);
    EXPECT_FLOAT_EQ(economy.GetPlayerDamage(), 10); // the base tap damage alone

    PlaceWeapon(0, FirstPlatformSlot);
    PlaceWeapon(2, FirstPlatformSlot + 1);
    PlaceWeapon(5, FirstMergeSlot);
    // 10 from type 0 plus 44.1 from type 2. The type 5 on the merge slot would add about 408 if it
    // counted.
    EXPECT_FLOAT_EQ(economy.GetTotalWeaponDps(), 54.0999947f);
    // The base 10 plus a tenth of the platform's 54.1.
    EXPECT_FLOAT_EQ(economy.GetPlayerDamage(), 15.41f);

    Bonus(BonusAdType::TapDamage);
    // This matches 10 + 0.8 * 54.1: the bonus raises the share taken from the ballistas and does
    // not triple the whole, which would be 46.23.
    EXPECT_FLOAT_EQ(economy.GetPlayerDamage(), 53.279995f);
    Bonus(BonusAdType::EnemyGold); // another bonus changes nothing here
    EXPECT_FLOAT_EQ(economy.GetPlayerDamage(), 15.41f);
}

TEST_F(EconomyTest, TheTotalAddsEveryBallistaOfMixedTypesInListOrder) {
    // Types interleaved, the same type many times, and two ballistas of a type missing from the table.
    const int types[] = {2, 0, 9, 2, 0, 2, 9, 0};
    // Added up in float and in placement order, because rounding makes a float sum depend on its
    // order. Grouping equal types or summing in double could change the last bits.
    float expected = 0.0f;
    for (int i = 0; i < int(std::size(types)); ++i) {
        PlaceWeapon(types[i], FirstPlatformSlot + i);
        if (types[i] != 9) expected += economy.GetWeaponDps(types[i]);
    }
    // Capturing starts after the weapons are placed, so the two errors counted come from the total
    // alone.
    engine::LogCapture log;
    EXPECT_EQ(economy.GetTotalWeaponDps(), expected); // the same float sum, bit for bit
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2); // each unknown ballista is still reported
}

TEST_F(EconomyTest, EnemyHealthAndGoldFollowTheWaveCurvesInSinglePrecision) {
    struct Case {
        int level;
        int subLevel;
        double health;
        double gold;
    };
    // Sub-level 5 is the boss and the lower ones tried are ordinary enemies. No bonus is running,
    // so the true passed for the gold changes nothing here.
    const Case cases[] = {
        {1, 1, 550, 1500},
        {1, 5, 2200, 11250}, // the boss: 4 x health, 7.5 x gold
        {5, 4, 950, 1980.93603515625},
        {6, 1, 16399.279296875, 2123.5634765625}, // the curves do not join at wave 6
        {6, 5, 65597.1171875, 15926.7265625},
        {10, 1, 35071.25390625, 2804.428955078125},
        {50, 2, 1627567.5, 45251.84375},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(economy.CalculateEnemyHealth(c.level, c.subLevel), c.health) << c.level << "/" << c.subLevel;
        EXPECT_DOUBLE_EQ(economy.CalculateEnemyGold(c.level, c.subLevel, true), c.gold) << c.level << "/" << c.subLevel;
    }

    gd.persistentData.enemyData.enemyLevel = 6;
    gd.persistentData.enemyData.enemySubLevel = 1;
    EXPECT_DOUBLE_EQ(economy.CalculateEnemyHealthByCurrentLevel(), 16399.279296875);
    // The boss figure is that of 6/5 although the current sub-level is 1: only the wave is taken
    // from the save.
    EXPECT_DOUBLE_EQ(economy.CalculateBossHealth(), 65597.1171875);
}

// Figures a fused multiply-add would move in their last bits (a compiler that contracts a * b + c
// into one rounding gives 24991.13671875 for wave 8 and 191750064 for level 30): each is exact only
// when every product and sum is rounded on its own, as on every target the game ships for.
TEST_F(EconomyTest, TheSinglePrecisionFiguresAreRoundedStepByStep) {
    EXPECT_EQ(economy.CalculateEnemyHealth(8, 1), 24991.142578125);
    // Multiplying by 4 changes only the exponent, so the boss adds no rounding of its own: 4 *
    // 24991.142578125 is exactly this number.
    EXPECT_EQ(economy.CalculateEnemyHealth(8, 5), 99964.5703125);

    auto& levels = host.AddComponent<PlayerLevelHelper>(gd);
    struct Case {
        int level;
        int xp;
    };
    // Floats of this size lie 16 apart, so 191750048 and the fused result 191750064 are direct
    // neighbours.
    for (const Case c : {Case{1, 500}, Case{30, 191750048}, Case{35, 1456108544}}) {
        gd.persistentData.playerData.playerLevel = c.level;
        // XpOfLevel is a stored result and must be computed again after each change of
        // playerLevel.
        levels.CalculateXpOfCurrentLevel();
        EXPECT_EQ(levels.XpOfLevel, c.xp) << "level " << c.level;
    }
}

TEST_F(EconomyTest, TheGoldBonusTriplesOnlyWhenTheCallerCountsIt) {
    Bonus(BonusAdType::EnemyGold);
    EXPECT_DOUBLE_EQ(economy.CalculateEnemyGold(1, 1, true), 4500);
    // The bonus multiplies the boss gold as well: 1500 * 7.5 * 3.
    EXPECT_DOUBLE_EQ(economy.CalculateEnemyGold(1, 5, true), 33750);
    EXPECT_DOUBLE_EQ(economy.CalculateEnemyGold(1, 1, false), 1500);
}

TEST_F(EconomyTest, TheBuyButtonOffersFiveLevelsBelowTheMergeRecordOrTheBestDamagePerGold) {
    struct Case {
        int maxMergeLevel;
        int offered;
        int optimal;
    };
    // The offer is the record minus five. The optimum is sought among up to five types ending at
    // the record minus four: for 9 these are types 5 to 1, and type 1 wins as the cheapest of
    // them.
    const Case cases[] = {
        {1, 0, 0}, {4, 0, 0}, {5, 0, 0}, {6, 1, 0}, {9, 4, 1},
    };
    for (const auto& c : cases) {
        gd.persistentData.playerData.maxMergeLevel = c.maxMergeLevel;
        EXPECT_EQ(economy.GetDefaultWeaponForPurchase(), c.offered) << c.maxMergeLevel;
        // Prices grow faster than damage (3.2 against 2.1 per type), so the cheapest tried type wins
        // until purchases make it dear.
        EXPECT_EQ(economy.GetOptimalWeaponForPurchase(), c.optimal) << c.maxMergeLevel;
    }
    // The record is still 9. Twenty purchases make type 1 about 16 times dearer, so its damage per
    // gold falls from roughly 0.066 to 0.004, below the 0.043 of type 2.
    Bought(1, 20);
    EXPECT_EQ(economy.GetOptimalWeaponForPurchase(), 2);
}

// The suggestion is remembered between calls: whatever it is computed from changes, the next call
// answers as the damage per gold of the five types says (each step below changes the answer).
TEST_F(EconomyTest, TheBuyButtonsSuggestionFollowsEveryChangeOfWhatItComesFrom) {
    // Works out the answer afresh on each call, remembering nothing, as the yardstick for the
    // remembered one. It walks from the highest type down and replaces the answer only on a
    // strictly better ratio, so on a tie the higher type wins.
    const auto best = [&] {
        const int top = std::max(0, gd.persistentData.playerData.maxMergeLevel - 4);
        int answer = std::max(0, top - 2);
        double ratio = -1.0;
        for (int t = top; t >= std::max(0, top - 4); --t)
            if (const double r = double(economy.GetWeaponDps(t)) / economy.GetWeaponInstanceCost(t); r > ratio) {
                answer = t;
                ratio = r;
            }
        return answer;
    };
    auto& misc = gd.staticData.miscData;
    // The steps build on each other, and the answers run 1, 2, 1, 5, 1. Record 9 favours cheap
    // type 1, and twenty purchases hand over to type 2. Without growth per purchase type 1
    // returns, equal prices favour the strongest type, 5, and damage halving per type favours the
    // lowest tried.
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"the merge record", [&] { gd.persistentData.playerData.maxMergeLevel = 9; }},
        {"a purchase", [&] { Bought(1, 20); }},
        {"the price growth per purchase", [&] { misc.weaponCostModifier = 1.0f; }},
        {"the price growth per type", [&] { misc.baseWeaponCostModifier = 1.0f; }},
        {"the damage growth per type", [&] { misc.baseWeaponModifier = 0.5f; }},
    };
    int before = economy.GetOptimalWeaponForPurchase();
    EXPECT_EQ(before, best());
    for (const auto& [what, change] : steps) {
        change();
        // This first call after the change must notice it without being told; the repeated call
        // below must then give the same answer.
        const int now = economy.GetOptimalWeaponForPurchase();
        EXPECT_EQ(now, best()) << what;
        EXPECT_NE(now, before) << what << ": the step should move the answer";
        EXPECT_EQ(economy.GetOptimalWeaponForPurchase(), now) << what << ": asked again";
        before = now;
    }
}

TEST_F(EconomyTest, ThePrestigeMultiplierIsTheCountsTableEntryRaisedToTheCount) {
    struct Case {
        int prestiges;
        float multiplier;
        float bonusPercent;
    };
    // The multiplier is the entry for the count raised to the count: 1.5^1, 2^2, 2^3, and 1 before
    // the first prestige. The percentage looks ahead to the next prestige, so count 0 already
    // shows 50 for the entry 1.5.
    const Case cases[] = {
        {0, 1.0f, 50},
        {1, 1.5f, 100},
        {2, 4.0f, 100},
        {3, 8.0f, 100},
    };
    for (const auto& c : cases) {
        gd.persistentData.persistentPlayerData.prestigeCount = c.prestiges;
        // A rule that multiplied the stored value would give 148.5 after one prestige instead of
        // 1.5.
        gd.persistentData.playerData.weaponsDamageMultiplier = 99; // never trusted
        economy.CalculateWeaponDamageMultiplierForPrestige();
        EXPECT_FLOAT_EQ(gd.persistentData.playerData.weaponsDamageMultiplier, c.multiplier) << c.prestiges;
        EXPECT_FLOAT_EQ(economy.CalculatePrestigeBonusPercentage(), c.bonusPercent) << c.prestiges;
    }
}

TEST_F(EconomyTest, ThePrestigeBonusRoundsHalvesToTheEvenPercent) {
    // Both fractions are exact in binary, so 12.5 and 37.5 are true halves. Rounding to even takes
    // the first down to 12 and the second up to 38, where rounding halves up would give 13.
    gd.staticData.playerData.weaponsDamageMultiplierPerPrestige = {1.125f, 1.375f};
    gd.persistentData.persistentPlayerData.prestigeCount = 0;
    EXPECT_FLOAT_EQ(economy.CalculatePrestigeBonusPercentage(), 12);
    gd.persistentData.persistentPlayerData.prestigeCount = 1;
    EXPECT_FLOAT_EQ(economy.CalculatePrestigeBonusPercentage(), 38);

    // The count is still 1 here: with an empty table the multiplier falls back to 1 and the bonus
    // to 0 instead of an entry being looked up.
    gd.staticData.playerData.weaponsDamageMultiplierPerPrestige.clear();
    economy.CalculateWeaponDamageMultiplierForPrestige();
    EXPECT_FLOAT_EQ(gd.persistentData.playerData.weaponsDamageMultiplier, 1);
    EXPECT_FLOAT_EQ(economy.CalculatePrestigeBonusPercentage(), 0);
}

TEST_F(EconomyTest, CurrencyChangesRefreshTheBuyButtonAndRaiseTheirEvents) {
    AddPorts();
    ListenerOwner hud;
    EventManager::AddListener(EventName::GoldChanged, hud, [&] {
        calls.push_back("gold " + std::to_string(int(gd.persistentData.playerData.playerGold)));
    });
    EventManager::AddListener(EventName::CrystalChanged, hud, [&] {
        calls.push_back("crystal " + std::to_string(gd.persistentData.inventoryData.playerCrystal));
    });

    economy.UpdateGold(500);
    economy.UpdateGold(-2400);
    economy.UpdateCrystal(-5);
    // Starting from 2000 gold and 20 crystals. For gold the button is refreshed before the event
    // goes out, and the listener already sees the new amount; a crystal change leaves the button
    // alone.
    EXPECT_EQ(calls, (std::vector<std::string>{"UpdateSpawnButton", "gold 2500", "UpdateSpawnButton", "gold 100",
                                               "crystal 15"}));

    // The sum would be 2147484000, which is 353 more than an int can hold, so the balance stops at
    // the maximum.
    gd.persistentData.inventoryData.playerCrystal = 2147483000;
    economy.UpdateCrystal(1000);
    EXPECT_EQ(gd.persistentData.inventoryData.playerCrystal, 2147483647);
}

TEST_F(EconomyTest, PassingTheWaveRecordAdvancesReachWaveByTheGainOnly) {
    gd.persistentData.persistentPlayerData.lifetimeMaxWave = 3;
    economy.UpdateEnemyLevel(2); // below the record
    EXPECT_EQ(gd.persistentData.enemyData.enemyLevel, 2);
    EXPECT_TRUE(gameService.increments.empty());

    economy.UpdateEnemyLevel(7);
    EXPECT_EQ(gd.persistentData.persistentPlayerData.lifetimeMaxWave, 7);
    ASSERT_FALSE(gameService.increments.empty());
    // Only the gain over the old record counts, 7 - 3 = 4. The list is checked to be non-empty
    // first, since front() on an empty vector is undefined.
    EXPECT_EQ(gameService.increments.front(), std::make_pair(std::string("gs_ReachWave1"), 4));
    EXPECT_EQ(gd.sessionData.Achievements[2].PersistentData->currentProgress, 4);
}

TEST_F(EconomyTest, TheMergeLevelIsSetWhileTheLifetimeRecordOnlyRises) {
    economy.UpdateMaxMergeLevel(6);
    economy.UpdateMaxMergeLevel(3);
    // The second call lowers the current level from 6 to 3, while the lifetime record keeps the 6.
    EXPECT_EQ(gd.persistentData.playerData.maxMergeLevel, 3);
    EXPECT_EQ(gd.persistentData.persistentPlayerData.lifetimeMaxWeaponLevel, 6);
}

} // namespace
} // namespace orrivex::core::test
