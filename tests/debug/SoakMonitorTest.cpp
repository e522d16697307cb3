// The soak monitor reports the saved game's rules (SaveRules) both for the game's state and for the
// file each save leaves on disk.
#include "core/data/SaveMoment.h"
#include "core/rules/RulesFixture.h"
#include "debug/soak/SoakMonitor.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

namespace orrivex::debug::test {

using core::test::RulesTest;
namespace {

using engine::LogCapture;
using engine::LogLevel;

class SoakMonitorTest : public RulesTest {};

TEST_F(SoakMonitorTest, LogsTheBrokenRulesOfTheGameAndOfTheSavedFile) {
    LogCapture log;
    host.AddComponent<debug::SoakMonitor>(debug::SoakMonitor::Options{0.05f, 1e9f, 1e9f});
    PlaceWeapon(0, FirstMergeSlot);
    Frames(10);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << (log.Lines().empty() ? "" : log.Lines().front().text);

    PlaceWeapon(1, FirstMergeSlot);
    Frames(10);
    EXPECT_TRUE(log.Contains("Soak: two ballistas on slot 0", LogLevel::Error));

    // Written while broken, then mended in memory only: the file still breaks the rule.
    gd.Save(core::data::SaveMoment::Lifecycle);
    gd.RemoveWeaponFromList(FirstMergeSlot);
    log.Clear();
    Frames(10);
    EXPECT_TRUE(log.Contains("Soak: the saved game on disk: two ballistas on slot 0", LogLevel::Error));
    EXPECT_FALSE(log.Contains("Soak: two ballistas")) << "the game itself is sound again";
}

} // namespace
} // namespace orrivex::debug::test
