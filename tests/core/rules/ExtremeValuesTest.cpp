// The rules at the edges of their numbers: waves where the single-precision curves overflow, gold and
// multipliers past the float range, saved values at the ends of int and of the time-stamp count, and
// a clock set back. Nothing may turn infinite or NaN (JSON cannot hold either, so it came back as the
// default), wrap round, or pay what was never earned. The sanitizer build runs these for overflow.
#include "RulesFixture.h"
#include "core/data/PersistentData.h"
#include "core/data/SaveMoment.h"
#include "core/data/SessionData.h"

#include "core/rules/OfflineProgress.h"
#include "core/rules/PlayerLevelHelper.h"
#include "engine/Log.h"

#include <climits>
#include <cmath>
#include <limits>

namespace orrivex::core::test {
namespace {

constexpr double FloatMax = std::numeric_limits<float>::max();
constexpr double DoubleMax = std::numeric_limits<double>::max();

class ExtremeValuesTest : public RulesTest {
protected:
    // A platform ballista, so that the offline walk has damage to work with.
    ExtremeValuesTest() { PlaceWeapon(3, FirstPlatformSlot); }
};

TEST_F(ExtremeValuesTest, HealthAndGoldStayFiniteAtEveryWave) {
    for (int wave : {900, 948, 1000, 1143, 1200, 5000, 100000, INT_MAX}) {
        for (int sub : {1, 5}) {
            const double health = economy.CalculateEnemyHealth(wave, sub);
            const double gold = economy.CalculateEnemyGold(wave, sub, true);
            EXPECT_TRUE(std::isfinite(health) && health > 0) << wave << "/" << sub << " health " << health;
            EXPECT_TRUE(std::isfinite(gold) && gold > 0) << wave << "/" << sub << " gold " << gold;
            EXPECT_LE(health, FloatMax);
            EXPECT_LE(gold, FloatMax);
        }
    }
    // Where the single-precision figure overflows it stays at the largest float; below, it is exact.
    EXPECT_EQ(economy.CalculateEnemyGold(1143, 5, false), FloatMax);
    EXPECT_LT(economy.CalculateEnemyGold(1100, 5, false), FloatMax);
    EXPECT_EQ(economy.CalculateEnemyHealth(2000, 1), FloatMax);
    EXPECT_TRUE(std::isfinite(economy.CalculateEnemyHealth(INT_MIN, 1)));
    EXPECT_TRUE(std::isfinite(economy.GetWeaponInstanceCost(7)));
}

// The largest old save (1.23e30 gold) became 2000 gold within twenty game-seconds: the boss gold of
// its wave was infinite, the gold followed, the file said null and the next start read the default.
TEST_F(ExtremeValuesTest, GoldFromAnOverflowingBossIsKeptAndSavedAsANumber) {
    gd.persistentData.playerData.playerGold = 1.23e30;
    gd.persistentData.enemyData.enemyLevel = 1143;
    economy.UpdateGold(economy.CalculateEnemyGold(1143, 5, true));
    const double gold = gd.persistentData.playerData.playerGold;
    EXPECT_TRUE(std::isfinite(gold));
    EXPECT_GT(gold, 1.23e30);

    gd.Save(data::SaveMoment::Lifecycle);
    ASSERT_TRUE(SavedGame());
    EXPECT_EQ(SavedGame()->playerData.playerGold, gold);

    economy.UpdateGold(DoubleMax);
    economy.UpdateGold(DoubleMax);
    EXPECT_EQ(gd.persistentData.playerData.playerGold, DoubleMax);
    engine::LogCapture log;
    economy.UpdateGold(std::nan(""));
    EXPECT_EQ(gd.persistentData.playerData.playerGold, DoubleMax);
    EXPECT_TRUE(log.Contains("not a number", engine::LogLevel::Error));
}

TEST_F(ExtremeValuesTest, ThePrestigeMultiplierStaysFiniteAfterVeryManyPrestigesAndIsSaved) {
    for (int prestiges : {200, 5000, INT_MAX}) {
        gd.persistentData.persistentPlayerData.prestigeCount = prestiges;
        economy.CalculateWeaponDamageMultiplierForPrestige();
        EXPECT_EQ(gd.persistentData.playerData.weaponsDamageMultiplier, float(FloatMax)) << prestiges;
        EXPECT_TRUE(std::isfinite(economy.GetWeaponDamage(7)));
        EXPECT_TRUE(std::isfinite(economy.GetTotalWeaponDps()));
        EXPECT_TRUE(std::isfinite(economy.GetPlayerDamage()));
    }
    // The strongest shot against the toughest enemy: the fight ends instead of stalling on NaN.
    EXPECT_LE(economy.CalculateEnemyHealth(INT_MAX, 5) - economy.GetWeaponDamage(3), 0.0);

    engine::LogCapture log;
    gd.Save(data::SaveMoment::Lifecycle);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    ASSERT_TRUE(SavedGame());
    EXPECT_EQ(SavedGame()->playerData.weaponsDamageMultiplier, float(FloatMax));
}

TEST_F(ExtremeValuesTest, SavedIntegersAtTheEndsOfTheirRangeNeitherOverflowNorWrap) {
    auto& run = gd.persistentData.playerData;
    auto& life = gd.persistentData.persistentPlayerData;

    run.maxMergeLevel = INT_MIN;
    EXPECT_EQ(economy.GetDefaultWeaponForPurchase(), 0);
    EXPECT_EQ(economy.GetOptimalWeaponForPurchase(), 0);

    life.lifetimeMaxWave = INT_MIN;
    economy.UpdateEnemyLevel(10);
    EXPECT_EQ(life.lifetimeMaxWave, 10);
    ASSERT_FALSE(gameService.increments.empty());
    EXPECT_EQ(gameService.increments.back().second, INT_MAX); // the gain saturates

    run.playerLevel = INT_MAX;
    auto& levels = host.AddComponent<PlayerLevelHelper>(gd);
    levels.LevelUp();
    EXPECT_EQ(run.playerLevel, INT_MAX);

    gd.persistentData.enemyData.enemyLevel = INT_MAX;
    gd.persistentData.enemyData.enemySubLevel = 5;
    SetNow(2027, 1, 5, 10);
    run.lastActiveTime = Now().AddDays(-3);
    OfflineProgress::CalculateIdleStateChanges(gd);
    EXPECT_TRUE(std::isfinite(gd.sessionData.offlineEarnings));
    EXPECT_TRUE(std::isfinite(OfflineProgress::CalculateTimeForOfflineEarningLimit(gd)));
}

TEST_F(ExtremeValuesTest, ATimeStampAtTheEndOfItsCountPaysNoOfflineEarnings) {
    SetNow(2027, 1, 5, 10);
    auto& run = gd.persistentData.playerData;
    run.speedBoostDuration = 100;

    run.lastActiveTime = Now().AddHours(-2); // a real absence earns
    ASSERT_TRUE(OfflineProgress::CalculateIdleStateChanges(gd));
    EXPECT_GT(gd.sessionData.offlineEarnings, 0);

    struct Case {
        const char* what;
        util::JsonDateTime lastActive;
    };
    for (const Case& c : {Case{"near the end of the count", util::JsonDateTime(INT64_MAX - 5)},
                          Case{"a clock set back a day", util::JsonDateTime(Now().AddDays(1))}}) {
        run.lastActiveTime = c.lastActive;
        run.speedBoostDuration = 100;
        EXPECT_FALSE(OfflineProgress::CalculateIdleStateChanges(gd)) << c.what;
        EXPECT_EQ(gd.sessionData.offlineEarnings, 0) << c.what;
        EXPECT_EQ(gd.sessionData.offlineDuration, 0) << c.what;
        EXPECT_EQ(run.speedBoostDuration, 100) << c.what;
    }
}

} // namespace
} // namespace orrivex::core::test
