/*
 * Checks that a preferences store keeps its values and their types across a restart, recovers from
 * a file it cannot parse, and spaces out its attempts when writes fail. A restart is played by
 * opening a second store on the same path and loading it.
 */
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/Preferences.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace orrivex::engine;
namespace fs = std::filesystem;

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests that run side by side out of each other's
        // directory.
        dir = fs::temp_directory_path() / ("prefs-test-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(PreferencesTest, ValuesPersistAcrossARestartWithTheirTypes) {
    {
        // The inner scope ends the first store before the second opens, so the values can only
        // come from the file.
        Preferences prefs(dir / "prefs.json");
        prefs.Load();
        prefs.SetInt("sound_enabled", 1);
        prefs.SetFloat("abr_a", 0.25f);
        prefs.SetString("name", "z\"q\xE2\x88\x9E");
        ASSERT_TRUE(prefs.Save());
    }
    Preferences again(dir / "prefs.json");
    again.Load();
    EXPECT_EQ(again.GetInt("sound_enabled"), 1);
    EXPECT_FLOAT_EQ(again.GetFloat("abr_a"), 0.25f);
    EXPECT_EQ(again.GetString("name"), "z\"q\xE2\x88\x9E");
    EXPECT_TRUE(again.HasKey("abr_a"));
    EXPECT_FALSE(again.HasKey("missing"));
    EXPECT_EQ(again.GetInt("missing", 7), 7);
    again.DeleteAll();
    EXPECT_FALSE(again.HasKey("sound_enabled"));
}

TEST_F(PreferencesTest, UnreadableFileIsMovedAsideAndTheStoreStartsFresh) {
    { std::ofstream(dir / "prefs.json") << "{not json"; }
    // Must exist before Load, which writes the error line counted below.
    LogCapture log;
    Preferences prefs(dir / "prefs.json");
    prefs.Load();
    EXPECT_FALSE(prefs.HasKey("anything"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_NE(log.Lines().back().text.find((dir / "prefs.json").string()), std::string::npos);
    EXPECT_TRUE(fs::exists(dir / "prefs.json.broken-1"));
    prefs.SetInt("k", 3);
    EXPECT_TRUE(prefs.Save());
    Preferences again(dir / "prefs.json");
    again.Load();
    EXPECT_EQ(again.GetInt("k"), 3);
}

// A full disk: the frame loop saves a changed store every frame; the attempts back off instead of
// writing an error line each frame, a quit still tries at once, and the store is written when it can.
TEST_F(PreferencesTest, FailedWritesBackOffAndAQuitStillTries) {
    Preferences prefs(dir / "prefs.json");
    prefs.Load();
    prefs.SetInt("sound_enabled", 0);
    FileSystem::SetWriteFault([](const fs::path&) { return true; });
    LogCapture log;
    // Only the first call tries and logs; the other 119 fall within its 1 s wait and just return
    // false.
    for (int frame = 0; frame < 120; ++frame) EXPECT_FALSE(prefs.Save());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("Could not write preferences", LogLevel::Error));
    EXPECT_TRUE(log.Contains("(next attempt in 1 s)", LogLevel::Error));
    // The forced save skips the wait, fails as well and doubles the delay to 2 s. It is the second
    // failed write, since calls turned away while waiting are not counted.
    EXPECT_FALSE(prefs.Save(true));
    EXPECT_TRUE(log.Contains("(next attempt in 2 s)", LogLevel::Error));
    EXPECT_EQ(prefs.FailedWrites(), 2);

    // An empty function lifts the fault, yet a plain save still waits out the delay.
    FileSystem::SetWriteFault({});
    EXPECT_FALSE(prefs.Save()) << "still backing off";
    EXPECT_TRUE(prefs.Dirty());
    EXPECT_TRUE(prefs.Save(true));
    EXPECT_FALSE(prefs.Dirty());
    EXPECT_TRUE(log.Contains("Preferences written again after 2 failed attempts", LogLevel::Info));
    Preferences again(dir / "prefs.json");
    again.Load();
    // The fallback of 1 differs from the stored 0, so a lost key would show.
    EXPECT_EQ(again.GetInt("sound_enabled", 1), 0);
}
