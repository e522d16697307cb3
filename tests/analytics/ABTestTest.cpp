/*
 * Checks how an A/B test turns one stored random number into a group. The number lives in
 * Preferences under "abr_" plus the test's name, and GroupID draws it from Random when it is
 * missing. The tests therefore steer the result from either side: by writing the number first, or
 * by seeding the generator over an emptied store.
 */
#include "analytics/client/ABTest.h"
#include "engine/Preferences.h"
#include "engine/Random.h"

#include <gtest/gtest.h>

using orrivex::analytics::ABTest;
using orrivex::engine::Preferences;
using orrivex::engine::Random;

class ABTestNumbers : public ::testing::Test {
protected:
    ABTestNumbers() {
        Preferences::Instance = &prefs;
        Random::Instance = &random;
    }
    // The pointers are cleared before the members they point to are destroyed.
    ~ABTestNumbers() override {
        Preferences::Instance = nullptr;
        Random::Instance = nullptr;
    }
    Preferences prefs; // in memory
    Random random{7};
};

// The expected groups fit number * groups / percent, rounded up, for numbers below percent: 0.3 *
// 4 / 0.5 is 2.4, so group 3. A number of exactly 0 gives group 0 even though IsInTest is true for
// a percent above 0.
TEST_F(ABTestNumbers, GroupFollowsTheStoredNumber) {
    struct Case {
        float percent;
        int groups;
        float number;
        int group;
    } cases[] = {
        {1.0f, 3, 0.2f, 1}, {1.0f, 3, 0.5f, 2},  {1.0f, 3, 0.9f, 3}, {1.0f, 3, 1.0f, 0},
        {1.0f, 3, 0.0f, 0}, {0.5f, 1, 0.25f, 1}, {0.5f, 1, 0.5f, 0}, {0.5f, 1, 0.75f, 0},
        {0.2f, 1, 0.1f, 1}, {0.2f, 1, 0.2f, 0},  {0.0f, 1, 0.0f, 0}, {0.5f, 4, 0.3f, 3},
    };
    for (const auto& c : cases) {
        prefs.SetFloat("abr_t", c.number);
        ABTest test(c.percent, "t", c.groups);
        EXPECT_EQ(test.GroupID(), c.group) << c.percent << " " << c.groups << " " << c.number;
        EXPECT_EQ(test.IsInTest(), c.number < c.percent) << c.number;
    }
}

TEST_F(ABTestNumbers, NumberIsDrawnOncePerInstallationAndKept) {
    ABTest first(0.5f, "adBonusOnBoss", 1);
    EXPECT_FALSE(prefs.HasKey("abr_adBonusOnBoss"));
    int group = first.GroupID();
    ASSERT_TRUE(prefs.HasKey("abr_adBonusOnBoss"));
    float stored = prefs.GetFloat("abr_adBonusOnBoss");
    EXPECT_GE(stored, 0.0f);
    EXPECT_LE(stored, 1.0f);
    EXPECT_EQ(first.randomNumberCache, stored);

    // A later start reads the same number; the source is not drawn from again.
    random.Seed(99);
    // The value a generator seeded with 99 gives first. If GroupID drew again, the shared
    // generator would have moved past it.
    uint32_t next = Random(99).NextUInt();
    ABTest later(0.5f, "adBonusOnBoss", 1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(later.GroupID(), group);
    EXPECT_EQ(random.NextUInt(), next);

    // Clearing the store draws a new one.
    prefs.DeleteAll();
    ABTest afterClear(0.5f, "adBonusOnBoss", 1);
    afterClear.GroupID();
    EXPECT_TRUE(prefs.HasKey("abr_adBonusOnBoss"));
}

TEST_F(ABTestNumbers, HalfTheInstallationsJoinAFiftyPercentTest) {
    int inTest = 0;
    for (uint32_t seed = 1; seed <= 1000; ++seed) {
        // Without this the number stored for the first seed would be read for all the others.
        prefs.DeleteAll();
        random.Seed(seed);
        ABTest test(0.5f, "b", 1);
        int group = test.GroupID();
        EXPECT_TRUE(group == 0 || group == 1);
        inTest += group;
    }
    // About 500 are expected with a spread of roughly 16, so the limits lie more than four spreads
    // away. The seeds are fixed, so the count does not vary between runs.
    EXPECT_GT(inTest, 430);
    EXPECT_LT(inTest, 570);
}
