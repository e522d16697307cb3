/*
 * Drives the game data controller through calls that change the saved game and checks the records
 * afterwards: tutorial steps, the enemies of a wave, falling back waves and bonus spins. The
 * fixture wakes a controller on the shipped balancing document for each test. Tests set their
 * starting point through AdvanceTutorialTo or by writing to persistentData, then read the outcome
 * from return values, CurrentTutorialStep and Saved().
 */
#include "core/data/GameDataController.h"
#include "core/data/PersistentData.h"

#include "DataTestSupport.h"

#include <gtest/gtest.h>

#include <climits>

using namespace orrivex::core;
using data::TutorialState;

namespace {

class RecordOperationsTest : public ::testing::Test {
protected:
    RecordOperationsTest() {
        gd.staticDataFile = test::ShippedDataFile();
        gd.Awake();
    }
    // Members are built in this order and destroyed in reverse, so the services exist for the
    // whole life of gd.
    test::DataServices services;
    GameDataController gd;
};

} // namespace

// The overlay's button: the main tutorial's last step and the extra tutorials move on; every other
// step waits for its own trigger (the store step for the store, the others for the next routine).
TEST_F(RecordOperationsTest, CompletingATutorialStepMovesOnlyTheStepsThatEndAtTheButton) {
    // Walks the steps by their integer values, so a step added between the two ends is covered at
    // once and expected to stay put unless it is listed below.
    for (int s = int(TutorialState::Welcome1); s <= int(TutorialState::Finished); ++s) {
        const auto step = TutorialState(s);
        TutorialState expected = step;
        if (step == TutorialState::TapExplanation) expected = TutorialState::MainTutorialFinished;
        if (step == TutorialState::DamageTaken || step == TutorialState::Prestige2) expected = TutorialState::Finished;
        if (step == TutorialState::Prestige1) expected = TutorialState::Prestige2;
        gd.AdvanceTutorialTo(step);
        EXPECT_EQ(gd.CompleteTutorialStep(), expected) << "step " << s;
        EXPECT_EQ(gd.CurrentTutorialStep(), expected) << "step " << s;
    }
}

TEST_F(RecordOperationsTest, AWaveRunsFromItsFirstEnemyToItsBossAndThenToTheNextWave) {
    const int pack = gd.PackCount();
    ASSERT_GT(pack, 1);
    // Bound once and read after later calls, which works only because Saved() gives access to the
    // live record and not to a copy.
    const auto& enemy = gd.Saved().enemyData;
    // The sub-level starts at 1, so pack - 2 defeats bring it to pack - 1. With a pack of 10,
    // eight defeats end at 9, the ninth still returns false, and the tenth, the boss, returns
    // true.
    for (int i = 1; i < pack - 1; ++i) EXPECT_FALSE(gd.EnemyDefeated());
    EXPECT_EQ(enemy.enemySubLevel, pack - 1);
    EXPECT_FALSE(gd.EnemyDefeated()); // the one before the boss: the boss comes next
    EXPECT_TRUE(gd.EnemyDefeated());  // the boss
    gd.PassWave();
    EXPECT_EQ(enemy.enemyLevel, 2);
    EXPECT_EQ(enemy.enemySubLevel, 1);
    EXPECT_EQ(gd.Saved().persistentPlayerData.lifetimeMaxWave, 2);

    gd.StartBossFight();
    EXPECT_EQ(enemy.enemySubLevel, pack);
    gd.RestartWave();
    EXPECT_EQ(enemy.enemySubLevel, 1);
}

TEST_F(RecordOperationsTest, FallingBackWavesNeverGoesBelowTheFirst) {
    struct Case {
        int wave, back, expected;
    };
    // Wave 3 back 3 would be 0 and is held at 1. The INT_MAX rows catch sums made before
    // comparing: back + 1 would overflow when back is INT_MAX.
    for (const Case c : {Case{10, 3, 7}, Case{3, 3, 1}, Case{2, 3, 1}, Case{1, 3, 1}, Case{INT_MAX, 3, INT_MAX - 3},
                         Case{5, INT_MAX, 1}}) {
        gd.persistentData.enemyData.enemyLevel = c.wave;
        gd.FallBackWaves(c.back);
        EXPECT_EQ(gd.Saved().enemyData.enemyLevel, c.expected) << c.wave << " back " << c.back;
    }
}

TEST_F(RecordOperationsTest, TheDamageTutorialIsQueuedOnlyTheFirstTimeTheCastleIsBadlyDamaged) {
    gd.AdvanceTutorialTo(TutorialState::Finished);
    EXPECT_TRUE(gd.CastleBadlyDamaged());
    EXPECT_EQ(gd.CurrentTutorialStep(), TutorialState::DamageTaken);
    // Puts the step back first, so the refusal below cannot come from DamageTaken still being the
    // current step; the first showing has to be remembered elsewhere.
    gd.AdvanceTutorialTo(TutorialState::Finished);
    EXPECT_FALSE(gd.CastleBadlyDamaged());
    EXPECT_EQ(gd.CurrentTutorialStep(), TutorialState::Finished);
}

TEST_F(RecordOperationsTest, AWonSpinIsTakenOnlyWhileThereIsOne) {
    gd.persistentData.inventoryData.bonusSpinCount = 1;
    EXPECT_TRUE(gd.UseBonusSpin());
    // The refused call must leave the count at 0 and not take it to -1.
    EXPECT_FALSE(gd.UseBonusSpin());
    EXPECT_EQ(gd.Saved().inventoryData.bonusSpinCount, 0);
}
