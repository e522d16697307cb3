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
    {
        std::ofstream(dir / "prefs.json") << "{not json";
    }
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
