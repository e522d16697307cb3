// The shipped balancing plays as intended: the first waves take tens of seconds, the first prestige
// comes after a few hours, and a prestige makes the next run faster. The figures are printed so that a
// designer changing the document sees what the change did.
#include "core/data/StaticDataLoader.h"

#include "DataTestSupport.h"
#include "EconomySimulation.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

using namespace orrivex;
using namespace orrivex::core::test;

namespace {

// The document is loaded again for every test, and a failure in SetUp keeps the test body from
// running on empty data.
class Balancing : public ::testing::Test {
protected:
    void SetUp() override {
        auto error = orrivex::core::data::StaticDataLoader::LoadFile(ShippedDataFile(), staticData);
        // LoadFile returns nothing on success and the reason on failure. The reason is
        // dereferenced only when the assertion fails, so an empty optional is not read.
        ASSERT_EQ(error, std::nullopt) << *error;
    }
    void Report(const char* who, const SimulationResult& r) {
        std::string levels;
        // The index is the player level. Levels 0 and 1 hold placeholders, because a run begins at
        // level 1.
        for (size_t level = 2; level < r.levelReachedAtSeconds.size(); ++level)
            levels += fmt::format(" L{}:{:.0f}m", level, r.levelReachedAtSeconds[level] / 60);
        std::cout << fmt::format(
            "{}: first wave {:.0f} s, prestige ready after {:.2f} h at wave {} with merge level {}, "
            "{} lost fights;{}\n",
            who, r.firstWaveSeconds, r.prestigeReadySeconds / 3600, r.waveAtPrestige, r.maxMergeLevelAtPrestige,
            r.lostFights, levels);
    }
    orrivex::core::data::StaticData staticData;
};

} // namespace

TEST_F(Balancing, TheFirstWaveTakesTensOfSeconds) {
    const SimulationResult active = SimulateRun(staticData, 0);
    PlayerHabits idle;
    // A quarter of the default of two taps a second; the other habits stay as they are.
    idle.tapsPerSecond = 0.5f;
    const SimulationResult relaxed = SimulateRun(staticData, 0, idle);
    EXPECT_GE(active.firstWaveSeconds, 20);
    EXPECT_LE(active.firstWaveSeconds, 90);
    EXPECT_LE(relaxed.firstWaveSeconds, 120);
}

TEST_F(Balancing, TheFirstPrestigeComesWithinAFewHours) {
    const SimulationResult active = SimulateRun(staticData, 0);
    Report("active player", active);
    EXPECT_GE(active.prestigeReadySeconds, 1.0 * 3600);
    EXPECT_LE(active.prestigeReadySeconds, 4.0 * 3600);

    PlayerHabits idle;
    idle.tapsPerSecond = 0.5f;
    const SimulationResult relaxed = SimulateRun(staticData, 0, idle);
    Report("relaxed player", relaxed);
    // A run that misses the time limit reports -1, which would pass the upper bound below, so this
    // check has to stay beside it.
    EXPECT_GT(relaxed.prestigeReadySeconds, 0);
    EXPECT_LE(relaxed.prestigeReadySeconds, 6.0 * 3600);
}

TEST_F(Balancing, APrestigeSpeedsUpTheWayBackToTheSameLevel) {
    const SimulationResult first = SimulateRun(staticData, 0);
    const SimulationResult second = SimulateRun(staticData, 1);
    Report("second run", second);
    // The second run may aim at a higher level, so the two are compared at the level that ended
    // the first.
    const int firstTarget = staticData.playerData.prestigeMinLevel.front();
    // The vector ends at the highest level reached, so the size is asserted before indexing.
    ASSERT_GT(second.levelReachedAtSeconds.size(), size_t(firstTarget));
    EXPECT_LT(second.levelReachedAtSeconds[firstTarget], first.prestigeReadySeconds);
    EXPECT_GT(second.prestigeReadySeconds, 0);
}
