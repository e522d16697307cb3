#include "core/data/PersistentDataFile.h"

#include "DataTestSupport.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <cmath>
#include <future>
#include <functional>
#include <limits>

using namespace orrivex::core::data::v2;
using orrivex::core::test::TempFolder;
using orrivex::engine::DateTime;
using orrivex::engine::FileSystem;
using orrivex::engine::LogCapture;
using orrivex::engine::LogLevel;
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
    EXPECT_TRUE(fs::exists(folder / "persistentData.json.broken-1")); // kept, not deleted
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

// Saves handed to the writer thread reach the disk in the order they were made, each one the way a
// direct write leaves it (the one before it as the backup, a refusal logged and the next one tried),
// and the file object's end waits for every save handed over.
TEST_F(PersistentDataFileTest, SavesWrittenInTheBackgroundArriveInOrderAndTheEndWaitsForThem) {
    const fs::path path = folder / "background.json";
    {
        PersistentDataFile background{path};
        background.WriteInBackground(true);
        for (int gold = 1; gold <= 50; ++gold) ASSERT_TRUE(background.Write(SaveWithGold(gold)));
        EXPECT_EQ(background.Load(defaults)->playerData.playerGold, 50); // a read waits for the writer
        EXPECT_EQ(FileSystem::ReadText(background.BackupFile()), PersistentDataFile::ToText(SaveWithGold(49)));

        LogCapture log;
        FileSystem::SetWriteFault([](const fs::path&) { return true; });
        EXPECT_TRUE(background.Write(SaveWithGold(60))); // handed over; the writer meets the refusal
        background.Flush();
        FileSystem::SetWriteFault(nullptr);
        EXPECT_TRUE(log.Contains("Saving the game to", LogLevel::Error));
        EXPECT_EQ(FileSystem::ReadText(path), PersistentDataFile::ToText(SaveWithGold(50)));

        for (int gold = 61; gold <= 70; ++gold) ASSERT_TRUE(background.Write(SaveWithGold(gold)));
        // The writer makes the text; a save that cannot be one is still refused to the caller.
        EXPECT_FALSE(background.Write(SaveWithGold(std::numeric_limits<double>::quiet_NaN())));
    }
    EXPECT_EQ(FileSystem::ReadText(path), PersistentDataFile::ToText(SaveWithGold(70)));
    EXPECT_FALSE(fs::exists(path.string() + ".tmp"));
}

// The writer builds a handed save's text later, from a copy: a ballista merged or an achievement
// counted after the save point must not reach that save (the game's records are shared pointers).
TEST_F(PersistentDataFileTest, ASaveHandedToTheWriterHoldsTheRecordsAsTheyWereAtTheSavePoint) {
    const fs::path path = folder / "snapshot.json";
    PersistentData save = SaveWithGold(10);
    save.WeaponList.push_back(std::make_shared<WeaponInstance>());
    save.WeaponList.back()->typeId = 3;
    save.AchievementPersistentList.push_back(std::make_shared<AchievementPersistentData>());
    save.AchievementPersistentList.back()->currentProgress = 4;
    const std::string expected = PersistentDataFile::ToText(save);

    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> held{false};
    {
        PersistentDataFile background{path};
        background.WriteInBackground(true);
        // The first save holds the writer until the second one has been handed over and changed.
        FileSystem::SetWriteFault([&](const fs::path&) {
            if (!held.exchange(true)) released.wait();
            return false;
        });
        ASSERT_TRUE(background.Write(SaveWithGold(5)));
        ASSERT_TRUE(background.Write(save));
        save.WeaponList.back()->typeId = 9;
        save.AchievementPersistentList.back()->currentProgress = 40;
        release.set_value();
        background.Flush();
    }
    EXPECT_EQ(FileSystem::ReadText(path), expected);
}

// Readable files that are not a saved game: each once started a fresh game without a word, and the
// next save rotated it into the backup, so the good copy was gone as well.
TEST_F(PersistentDataFileTest, AReadableFileThatIsNoSavedGameIsBrokenAndNeverBecomesTheBackup) {
    for (const char* text : {"{}", R"({"enemyData": null, "inventoryData": null, "persistentPlayerData": null,
                                       "playerData": null, "WeaponList": null})",
                             R"({"name": "another program", "version": 3, "windows": [{"x": 1}]})"}) {
        TempFolder scratch;
        PersistentDataFile file{scratch / "persistentData.json"};
        ASSERT_TRUE(file.Write(SaveWithGold(100)));
        ASSERT_TRUE(file.Write(SaveWithGold(200)));
        ASSERT_TRUE(FileSystem::WriteAtomic(file.File(), text));

        LogCapture log;
        PersistentDataFile::Source source{};
        auto loaded = file.Load(defaults, &source);
        ASSERT_TRUE(loaded.has_value()) << text;
        EXPECT_EQ(loaded->playerData.playerGold, 100) << text;
        EXPECT_EQ(source, PersistentDataFile::Source::Backup);
        EXPECT_EQ(FileSystem::ReadText(scratch / "persistentData.json.broken-1"), text);
        EXPECT_TRUE(log.Contains("is not a saved game", LogLevel::Error)) << text;

        ASSERT_TRUE(file.Write(*loaded));
        ASSERT_TRUE(file.Write(SaveWithGold(300))); // the first save after the fall-back rotates a good copy
        EXPECT_EQ(PersistentDataFile(file.File()).Load(defaults)->playerData.playerGold, 300);
        EXPECT_EQ(*FileSystem::ReadText(file.BackupFile()), PersistentDataFile::ToText(*loaded)) << text;
    }
}

TEST_F(PersistentDataFileTest, AMainFileReplacedAfterTheLoadIsMovedAsideInsteadOfBecomingTheBackup) {
    ASSERT_TRUE(file.Write(SaveWithGold(100)));
    ASSERT_TRUE(file.Write(SaveWithGold(200)));
    ASSERT_TRUE(file.Load(defaults).has_value());
    ASSERT_TRUE(FileSystem::WriteAtomic(file.File(), "{}")); // another program, after the start

    LogCapture log;
    ASSERT_TRUE(file.Write(SaveWithGold(300)));
    EXPECT_EQ(*FileSystem::ReadText(file.BackupFile()), PersistentDataFile::ToText(SaveWithGold(100)));
    EXPECT_EQ(FileSystem::ReadText(folder / "persistentData.json.broken-1"), "{}");
    EXPECT_TRUE(log.Contains("replaced by one that cannot be used", LogLevel::Error));

    // A good file written by someone else (an earlier copy of the game) still becomes the backup.
    ASSERT_TRUE(PersistentDataFile(file.File()).Write(SaveWithGold(400)));
    ASSERT_TRUE(file.Write(SaveWithGold(500)));
    EXPECT_EQ(*FileSystem::ReadText(file.BackupFile()), PersistentDataFile::ToText(SaveWithGold(400)));
}

TEST_F(PersistentDataFileTest, AFifoOrAnOversizedFileInPlaceOfTheSaveIsUnreadableAndTheBackupIsUsed) {
    ASSERT_TRUE(file.Write(SaveWithGold(100)));
    ASSERT_TRUE(file.Write(SaveWithGold(200)));
    fs::remove(file.File());
    ASSERT_EQ(::mkfifo(file.File().c_str(), 0644), 0);
    LogCapture log;
    auto loaded = file.Load(defaults); // used to wait for a writer for ever
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->playerData.playerGold, 100);
    EXPECT_TRUE(log.Contains("not a regular file", LogLevel::Error));
    EXPECT_TRUE(fs::is_fifo(folder / "persistentData.json.broken-1"));

    std::string huge = PersistentDataFile::ToText(SaveWithGold(200));
    huge.append(PersistentDataFile::MaxFileBytes, ' '); // still valid JSON, but no saved game is this big
    ASSERT_TRUE(FileSystem::WriteAtomic(file.File(), huge));
    loaded = file.Load(defaults);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->playerData.playerGold, 100);
    EXPECT_TRUE(log.Contains("bytes allowed", LogLevel::Error));
}

// JSON has no NaN or infinity: the writer used to put null there, which read back as the default
// (a fortune of 1e30 gold came back as 2000).
TEST_F(PersistentDataFileTest, ASaveHoldingANumberThatIsNotFiniteIsRefusedAndThePreviousSaveKept) {
    ASSERT_TRUE(file.Write(SaveWithGold(100)));
    const auto before = FileSystem::ReadText(file.File());
    struct Case {
        std::function<void(PersistentData&)> change;
        const char* where;
    };
    const Case cases[] = {
        {[](PersistentData& s) { s.playerData.playerGold = std::numeric_limits<double>::infinity(); },
         "playerData.playerGold"},
        {[](PersistentData& s) { s.playerData.weaponsDamageMultiplier = std::numeric_limits<float>::infinity(); },
         "playerData.weaponsDamageMultiplier"},
        {[](PersistentData& s) { s.analyticsData.lifetimeActiveDuration = std::nanf(""); },
         "analyticsData.lifetimeActiveDuration"},
    };
    for (const Case& c : cases) {
        PersistentData save = SaveWithGold(200);
        c.change(save);
        LogCapture log;
        EXPECT_FALSE(file.Write(save)) << c.where;
        EXPECT_TRUE(log.Contains(std::string(c.where) + " is not a finite number", LogLevel::Error)) << c.where;
        EXPECT_EQ(FileSystem::ReadText(file.File()), before);
    }
}
