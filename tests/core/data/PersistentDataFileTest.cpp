#include "core/data/PersistentDataFile.h"

#include "DataTestSupport.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

using namespace orrivex::data::v2;
using orrivex::engine::DateTime;
using orrivex::engine::FileSystem;
using orrivex::engine::LogCapture;
using orrivex::engine::LogLevel;
using orrivex::test::TempFolder;
namespace fs = std::filesystem;

namespace {

class PersistentDataFileTest : public ::testing::Test {
protected:
    void TearDown() override { FileSystem::SetWriteFault(nullptr); }

    PersistentData SaveWithGold(double gold) {
        PersistentData save = defaults;
        save.playerData.playerGold = gold;
        return save;
    }
    void Corrupt(const fs::path& path) { ASSERT_TRUE(FileSystem::WriteAtomic(path, "{\"playerData\": {\"playerGo")); }

    TempFolder folder;
    PersistentDataFile file{folder / "persistentData.json"};
    PersistentData defaults = PersistentData::NewSave(DateTime(2027, 1, 5, 10, 0, 0));
};

} // namespace

TEST_F(PersistentDataFileTest, AWrittenSaveLoadsBackAndThePreviousOneBecomesTheBackup) {
    EXPECT_FALSE(file.Exists());
    ASSERT_TRUE(file.Write(SaveWithGold(100)));
    ASSERT_TRUE(file.Write(SaveWithGold(200)));
    EXPECT_TRUE(file.Exists());
    auto loaded = file.Load(defaults);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->playerData.playerGold, 200);
    auto backup = FileSystem::ReadText(file.BackupFile());
    ASSERT_TRUE(backup.has_value());
    EXPECT_EQ(*backup, PersistentDataFile::ToText(SaveWithGold(100)));
}

TEST_F(PersistentDataFileTest, ACorruptMainFileIsMovedAsideAndTheBackupIsUsed) {
    ASSERT_TRUE(file.Write(SaveWithGold(100)));
    ASSERT_TRUE(file.Write(SaveWithGold(200)));
    Corrupt(file.File());

    LogCapture log;
    auto loaded = file.Load(defaults);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->playerData.playerGold, 100);
    EXPECT_FALSE(fs::exists(file.File()));
    EXPECT_TRUE(fs::exists(folder / "persistentData.json.broken-1"));  // kept, not deleted
    EXPECT_TRUE(log.Contains("The saved game cannot be used", LogLevel::Error));
    EXPECT_TRUE(log.Contains("Continuing from the backup", LogLevel::Error));

    // The next save writes the main file again and the backup stays a good copy.
    ASSERT_TRUE(file.Write(*loaded));
    EXPECT_EQ(file.Load(defaults)->playerData.playerGold, 100);
}

TEST_F(PersistentDataFileTest, WhenNeitherCopyCanBeReadBothAreKeptAsideAndNothingIsLoaded) {
    ASSERT_TRUE(file.Write(SaveWithGold(100)));
    ASSERT_TRUE(file.Write(SaveWithGold(200)));
    Corrupt(file.File());
    Corrupt(file.BackupFile());

    LogCapture log;
    EXPECT_FALSE(file.Load(defaults).has_value());
    EXPECT_TRUE(fs::exists(folder / "persistentData.json.broken-1"));
    EXPECT_TRUE(fs::exists(folder / "persistentData.json.bak.broken-1"));
    EXPECT_TRUE(log.Contains("cannot be used either", LogLevel::Error));
}

TEST_F(PersistentDataFileTest, AFailedWriteKeepsTheOldFileAndTheNextWriteTriesAgain) {
    ASSERT_TRUE(file.Write(SaveWithGold(100)));
    const auto before = FileSystem::ReadText(file.File());

    FileSystem::SetWriteFault([](const fs::path&) { return true; });
    LogCapture log;
    EXPECT_FALSE(file.Write(SaveWithGold(300)));
    EXPECT_TRUE(log.Contains("Saving the game to", LogLevel::Error));
    EXPECT_EQ(FileSystem::ReadText(file.File()), before);

    FileSystem::SetWriteFault(nullptr);
    EXPECT_TRUE(file.Write(SaveWithGold(300)));
    EXPECT_EQ(file.Load(defaults)->playerData.playerGold, 300);
}
