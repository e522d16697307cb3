/*
 * Starts the game data controller against real files in a scratch folder and checks what Awake
 * makes of them: a fresh game, a saved one, a migrated old one, a backup or a refusal to start.
 * Most tests write a save first, call Awake and then read persistentData, the captured log and the
 * files left on disk. Hooks record the calls the controller makes outwards, and their order. A
 * second controller on the same folder plays the next start, so whatever it sees must have gone
 * through Save.
 */
#include "core/data/GameDataController.h"

#include "core/data/PersistentDataFile.h"
#include "core/data/SaveMoment.h"
#include "core/data/SessionData.h"
#include "core/data/StaticData.h"
#include "DataTestSupport.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <climits>
#include <utility>
#include <vector>

using namespace orrivex::core;
using namespace orrivex::core::data;
using namespace orrivex::core::data::v2;
using orrivex::engine::FileSystem;
using orrivex::engine::LogCapture;
using orrivex::engine::LogLevel;
namespace fs = std::filesystem;

namespace {

// calls holds the order of the hooks across all of them, increments only the achievement credits
// with their amounts. Both belong to the fixture, so controllers given a copy of these hooks
// report into the same lists.
class GameDataControllerTest : public ::testing::Test {
protected:
    GameDataControllerTest() {
        gd.staticDataFile = test::ShippedDataFile();
        gd.hooks.incrementAchievement = [this](const std::string& category, int steps) {
            increments.emplace_back(category, steps);
            calls.push_back("increment");
        };
        gd.hooks.initAchievementLists = [this](GameDataController&) { calls.push_back("achievements"); };
        gd.hooks.calculateWeaponDamageMultiplierForPrestige = [this](GameDataController&) {
            calls.push_back("prestige multiplier");
        };
    }
    // The write fault is set on FileSystem itself and not on an object of this test, so it would
    // outlive a test that stopped halfway and break the writes of those after it.
    void TearDown() override { FileSystem::SetWriteFault(nullptr); }

    fs::path SavePath() { return services.folder() / "persistentData.json"; }
    fs::path OldSavePath() { return services.folder() / "gameData.json"; }

    // A saved game on disk that an earlier start of this player wrote.
    void WriteSave(const std::function<void(PersistentData&)>& change) {
        PersistentData save = PersistentData::NewSave(services.clock().Now());
        change(save);
        // A failed ASSERT leaves only this helper, not the calling test, which would then go on
        // without the save it needs. A second call turns the earlier file into the backup copy.
        ASSERT_TRUE(PersistentDataFile(SavePath()).Write(save));
    }

    // Declared before gd so that the engine instances are in place when the controller is
    // constructed and until it has been destroyed.
    test::DataServices services;
    GameDataController gd;
    std::vector<std::pair<std::string, int>> increments;
    std::vector<std::string> calls;
};

// Keeps the order of the log, since the tests compare the whole sequence.
std::vector<std::string> InfoLines(const LogCapture& log) {
    std::vector<std::string> lines;
    for (const auto& line : log.Lines())
        if (line.level == LogLevel::Info) lines.push_back(line.text);
    return lines;
}

} // namespace

TEST_F(GameDataControllerTest, AFirstStartCreatesAFreshSaveWithoutWritingIt) {
    LogCapture log;
    gd.Awake();
    EXPECT_EQ(GameDataController::Instance, &gd);
    EXPECT_TRUE(gd.StartupError().empty());
    const PersistentData& save = gd.persistentData;
    // These are the values of a new game, which the migration and clamping tests below also build
    // on.
    EXPECT_EQ(save.playerData.playerGold, 2000);
    EXPECT_EQ(save.inventoryData.playerCrystal, 20);
    EXPECT_EQ(save.playerData.playerLevel, 1);
    EXPECT_EQ(save.enemyData.enemyLevel, 1);
    EXPECT_EQ(save.enemyData.enemySubLevel, 1);
    EXPECT_EQ(save.playerData.castleHealth, 12);
    EXPECT_EQ(save.persistentPlayerData.tutorialState, TutorialState::Welcome1);
    // The version 1.23.3 becomes 1 * 1000000 + 23 * 1000 + 3.
    EXPECT_EQ(save.persistentPlayerData.installVersion, 1023003);
    EXPECT_EQ(gd.sessionData.currentVersionNumber, 1023003);
    // Awake only fills memory; the file appears with the first Save.
    EXPECT_FALSE(fs::exists(SavePath()));

    // A new save goes through the upgrade check as well, so the retroactive task is logged even
    // though it finds nothing to credit.
    EXPECT_EQ(InfoLines(log), (std::vector<std::string>{"VersionNumber: 1023003", "InitData Checking Upgrade",
                                                        "InitData Check Passed, Execute Upgrade Tasks",
                                                        "ExecuteVersionUpgradeTasks: RewardRetroAchievements"}));
    EXPECT_TRUE(increments.empty()); // nothing to credit on a new save
    EXPECT_EQ(calls, (std::vector<std::string>{"achievements", "prestige multiplier"}));
}

// A fresh save has no counts yet, so Awake has to add one entry with count 0 for every type in the
// document.
TEST_F(GameDataControllerTest, TheWeaponStoreListHoldsEveryTypeInTableOrder) {
    gd.Awake();
    const auto& store = gd.persistentData.WeaponStoreList;
    ASSERT_EQ(store.size(), gd.staticData.weapons.size());
    for (size_t i = 0; i < store.size(); ++i) {
        EXPECT_EQ(store[i]->typeId, int(i));
        EXPECT_EQ(store[i]->boughtCount, 0);
    }
}

TEST_F(GameDataControllerTest, InitWeaponsStoreListKeepsExistingCountsAndAddsTheMissingTypes) {
    WriteSave([](PersistentData& save) {
        // The fields are the count and then the type: bought 7 times, type 3.
        save.WeaponStoreList.push_back(std::make_shared<WeaponStoreInstance>(WeaponStoreInstance{7, 3}));
    });
    gd.Awake();
    const auto& store = gd.persistentData.WeaponStoreList;
    ASSERT_EQ(store.size(), gd.staticData.weapons.size());
    // The saved entry stays in front and the missing types follow in table order, giving 3, 0, 1,
    // 2, 4. Position and type id therefore differ, and a lookup has to go through
    // GetWeaponStoreInstanceByTypeId.
    EXPECT_EQ(store[0]->typeId, 3);
    EXPECT_EQ(store[0]->boughtCount, 7);
    EXPECT_EQ(store[1]->typeId, 0);
    EXPECT_EQ(store[3]->typeId, 2);
    EXPECT_EQ(store[4]->typeId, 4);
    EXPECT_EQ(gd.GetWeaponStoreInstanceByTypeId(3)->boughtCount, 7);
    EXPECT_EQ(gd.GetWeaponStoreInstanceByTypeId(999), nullptr);
}

// A stored 0 is a choice and not a missing value. Reading with -1 as the fallback keeps the two
// apart.
TEST_F(GameDataControllerTest, PreferenceDefaultsAreAddedWithoutChangingAChoiceTheUserMade) {
    services.prefs().SetInt("music_enabled", 0);
    gd.Awake();
    EXPECT_EQ(services.prefs().GetInt("sound_enabled", -1), 1);
    EXPECT_EQ(services.prefs().GetInt("music_enabled", -1), 0);
}

// With both files present, the migration hook must not even be called, because its result would
// replace newer progress.
TEST_F(GameDataControllerTest, TheJsonSaveWinsOverTheOldSave) {
    WriteSave([](PersistentData& save) { save.playerData.playerGold = 5; });
    ASSERT_TRUE(FileSystem::WriteAtomic(OldSavePath(), "old binary save"));
    bool migrated = false;
    gd.hooks.migrateOldSave = [&](const fs::path&, const PersistentData& fresh) {
        migrated = true;
        return std::optional<PersistentData>(fresh);
    };
    gd.Awake();
    EXPECT_FALSE(migrated);
    EXPECT_EQ(gd.persistentData.playerData.playerGold, 5);
}

TEST_F(GameDataControllerTest, AnOldSaveAloneIsMigratedFromTheDefaultsOfAFreshSave) {
    ASSERT_TRUE(FileSystem::WriteAtomic(OldSavePath(), "old binary save"));
    fs::path seen;
    // The hook receives a complete fresh save and changes only what the old file knows, so fields
    // missing there keep the values of a new game.
    gd.hooks.migrateOldSave = [&](const fs::path& oldSave, const PersistentData& fresh) {
        seen = oldSave;
        PersistentData migrated = fresh;
        EXPECT_EQ(migrated.inventoryData.playerCrystal, 20);
        migrated.persistentPlayerData.installVersion = 1010000;
        migrated.playerData.castleHealth = 6;
        return std::optional<PersistentData>(migrated);
    };
    gd.Awake();
    EXPECT_EQ(seen, OldSavePath());
    // The install version of the old game is kept and not replaced by the running 1023003.
    EXPECT_EQ(gd.persistentData.persistentPlayerData.installVersion, 1010000);
    EXPECT_EQ(gd.persistentData.playerData.castleHealth, 6);
    // Only this save creates the JSON file, which the next start will then prefer over the old
    // one.
    gd.Save(data::SaveMoment::Lifecycle);
    EXPECT_TRUE(fs::exists(SavePath()));
}

TEST_F(GameDataControllerTest, AnOldSaveThatCannotBeMigratedStartsANewGameAndSaysSo) {
    ASSERT_TRUE(FileSystem::WriteAtomic(OldSavePath(), "old binary save"));
    // An empty optional is how the hook reports that it could not read the old file.
    gd.hooks.migrateOldSave = [](const fs::path&, const PersistentData&) { return std::optional<PersistentData>(); };
    LogCapture log;
    gd.Awake();
    EXPECT_TRUE(log.Contains("cannot be migrated", LogLevel::Error));
    EXPECT_EQ(gd.persistentData.persistentPlayerData.installVersion, 1023003);
    // The unreadable file is left where it was, so nothing is lost by starting a new game.
    EXPECT_TRUE(fs::exists(OldSavePath()));
}

TEST_F(GameDataControllerTest, AnOldReleaseGetsBothUpgradeTasks) {
    WriteSave([](PersistentData& save) {
        save.persistentPlayerData.lastOpenedVersion = 1018000;
        save.persistentPlayerData.tutorialState = TutorialState::Prestige2;
        save.persistentPlayerData.prestigeCount = 2;
        save.persistentPlayerData.lifetimeMaxWave = 37;
        for (int t = 0; t < 60; ++t) {
            // Types 4 and 48 are levels 5 and 49, the two whose purchases are credited. The nine
            // purchases of type 5 are there to show that other types are not.
            const int bought = t == 4 ? 3 : t == 48 ? 1 : t == 5 ? 9 : 0;
            save.WeaponStoreList.push_back(std::make_shared<WeaponStoreInstance>(WeaponStoreInstance{bought, t}));
        }
    });
    gd.Awake();
    // The amounts come straight from the save, and the zero counts produce no call.
    EXPECT_EQ(increments, (std::vector<std::pair<std::string, int>>{
                              {"Prestige", 2}, {"ReachWave", 37}, {"WeaponL5Count", 3}, {"WeaponL49Count", 1}}));
    EXPECT_EQ(gd.persistentData.persistentPlayerData.tutorialState, TutorialState::Finished);
    // The achievement list exists before the retroactive increments reach it.
    EXPECT_EQ(calls.front(), "achievements");
}

TEST_F(GameDataControllerTest, UpgradeTasksRunOnlyForTheVersionsTheyMend) {
    struct Case {
        int lastOpened;
        bool retro;
        TutorialState after;
    };
    // The rows sit on both sides of the limits. The retroactive credit is given at 1018999 but not
    // at 1019001. The tutorial is still mended at 1023002, one below the running version, and at
    // 1023003 no task runs.
    for (const Case c :
         {Case{1018999, true, TutorialState::Finished}, Case{1019001, false, TutorialState::Finished},
          Case{1023002, false, TutorialState::Finished}, Case{1023003, false, TutorialState::Prestige2}}) {
        // These names hide the fixture's. A fresh folder for every row keeps the save of one from
        // reaching the next, and the fixture's services return at the end of the row.
        test::DataServices services;
        GameDataController gd;
        gd.staticDataFile = test::ShippedDataFile();
        bool retro = false;
        gd.hooks.incrementAchievement = [&](const std::string&, int) { retro = true; };
        PersistentData save = PersistentData::NewSave(services.clock().Now());
        save.persistentPlayerData.lastOpenedVersion = c.lastOpened;
        save.persistentPlayerData.tutorialState = TutorialState::Prestige2;
        // Without at least one prestige there would be nothing to credit, and the hook would stay
        // silent even if the task ran.
        save.persistentPlayerData.prestigeCount = 1;
        ASSERT_TRUE(PersistentDataFile(services.folder() / "persistentData.json").Write(save));
        LogCapture log;
        gd.Awake();
        EXPECT_EQ(retro, c.retro) << c.lastOpened;
        EXPECT_EQ(gd.persistentData.persistentPlayerData.tutorialState, c.after) << c.lastOpened;
        EXPECT_EQ(log.Contains("InitData Check Passed, Execute Upgrade Tasks", LogLevel::Info), c.lastOpened < 1023003);
    }
}

// A start that saved (a boss, a merge) and was then killed never reached the pause that records the
// version, so every such start credited the retroactive achievements again: Prestige 2 -> 4 -> 6.
TEST_F(GameDataControllerTest, TheRetroactiveCreditIsGivenOncePerVersionEvenWhenTheStartIsKilledAfterASave) {
    WriteSave([](PersistentData& save) {
        save.persistentPlayerData.lastOpenedVersion = 1018000;
        save.persistentPlayerData.prestigeCount = 2;
        save.persistentPlayerData.lifetimeMaxWave = 40;
    });
    gd.Awake();
    EXPECT_EQ(increments, (std::vector<std::pair<std::string, int>>{{"Prestige", 2}, {"ReachWave", 40}}));
    // Awake records the version in the same data that carries the credit, so the next save puts
    // both on disk together.
    EXPECT_EQ(gd.persistentData.persistentPlayerData.lastOpenedVersion, 1023003);
    gd.Save(data::SaveMoment::Lifecycle); // a save during play; then the process is killed: no pause, no quit

    for (int restart = 0; restart < 2; ++restart) {
        GameDataController next;
        next.staticDataFile = test::ShippedDataFile();
        // The copied hooks still write to this fixture's increments, so a repeated credit would
        // show up in the count at the end.
        next.hooks = gd.hooks;
        LogCapture log;
        next.Awake();
        EXPECT_FALSE(log.Contains("ExecuteVersionUpgradeTasks: RewardRetroAchievements", LogLevel::Info));
        EXPECT_EQ(next.persistentData.persistentPlayerData.lastOpenedVersion, 1023003);
    }
    EXPECT_EQ(increments.size(), 2u);
}

TEST_F(GameDataControllerTest, AStartKilledBeforeItsFirstSaveCreditsOnceAtTheNextStart) {
    WriteSave([](PersistentData& save) {
        save.persistentPlayerData.lastOpenedVersion = 1018000;
        save.persistentPlayerData.prestigeCount = 2;
    });
    gd.Awake(); // killed before anything was saved: neither the credit nor the version reached the disk
    GameDataController next;
    next.staticDataFile = test::ShippedDataFile();
    next.hooks = gd.hooks;
    next.Awake();
    // Two calls are right here. The first credit was lost with the process, and since the saved
    // version was still 1018000, the next start has to give it again.
    EXPECT_EQ(increments, (std::vector<std::pair<std::string, int>>{{"Prestige", 2}, {"Prestige", 2}}));
    EXPECT_EQ(next.persistentData.persistentPlayerData.lastOpenedVersion, 1023003);
}

// An edited or damaged save with values the rules cannot work with: each is brought to the nearest
// valid value, and one warning says which.
TEST_F(GameDataControllerTest, SavedValuesOutsideTheirRangeAreClampedWithOneWarning) {
    WriteSave([](PersistentData& save) {
        save.playerData.playerGold = -50;
        save.inventoryData.playerCrystal = -3;
        save.enemyData.enemyLevel = 0;
        // A wave has packCount fights, so 99 is brought down to that number.
        save.enemyData.enemySubLevel = 99;
        // No state has the number 42; the nearest valid one is the last, Finished, which is 16.
        save.persistentPlayerData.tutorialState = TutorialState(42);
        save.playerData.castleHealth = 1000;
        save.playerData.maxMergeLevel = INT_MIN;
        save.playerData.playerLevel = INT_MAX; // in range: the top level
        save.persistentPlayerData.lifetimeMaxWave = INT_MIN;
        save.analyticsData.lifetimeActiveDuration = -81398;
    });
    LogCapture log;
    gd.Awake();
    const PersistentData& save = gd.persistentData;
    EXPECT_EQ(save.playerData.playerGold, 0);
    EXPECT_EQ(save.inventoryData.playerCrystal, 0);
    EXPECT_EQ(save.enemyData.enemyLevel, 1);
    EXPECT_EQ(save.enemyData.enemySubLevel, gd.staticData.enemyData.packCount);
    EXPECT_EQ(save.persistentPlayerData.tutorialState, TutorialState::Finished);
    EXPECT_EQ(save.playerData.castleHealth, gd.staticData.playerData.baseCastleHealth);
    EXPECT_EQ(save.playerData.maxMergeLevel, 1);
    // The player level has no upper limit here, so even the largest int passes unchanged and must
    // not appear in the warning.
    EXPECT_EQ(save.playerData.playerLevel, INT_MAX);
    EXPECT_EQ(save.persistentPlayerData.lifetimeMaxWave, 0);
    EXPECT_EQ(save.analyticsData.lifetimeActiveDuration, 0);

    // All corrections share one line; a warning for every field would fail this count.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // Each correction is listed as the field with its old and new value, so the warning alone
    // tells what was in the file.
    for (const char* named :
         {"playerData.playerGold -50 -> 0", "inventoryData.playerCrystal -3 -> 0", "enemyData.enemyLevel 0 -> 1",
          "persistentPlayerData.tutorialState 42 -> 16", "playerData.maxMergeLevel -2147483648 -> 1"})
        EXPECT_TRUE(log.Contains(named, LogLevel::Warning)) << named;
    EXPECT_FALSE(log.Contains("playerData.playerLevel", LogLevel::Warning));
}

// The second controller reads what the first has just written. This catches a default or a written
// value that the range checks would correct at the next start.
TEST_F(GameDataControllerTest, ACleanStartAndAStartFromASaveLogNoWarningOrError) {
    LogCapture log;
    gd.Awake();
    gd.Save(data::SaveMoment::Lifecycle);
    GameDataController next;
    next.staticDataFile = test::ShippedDataFile();
    next.Awake();
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// The reason is kept for the app, which reports it once on the console and in the log; logged here
// too, the console showed it twice.
TEST_F(GameDataControllerTest, ABrokenBalancingDocumentStopsTheStartWithItsReasonAndProtectsTheSave) {
    WriteSave([](PersistentData& save) { save.playerData.playerGold = 777; });
    // Kept to prove below that the file has not changed by a single byte.
    const auto before = FileSystem::ReadText(SavePath());
    ASSERT_TRUE(FileSystem::WriteAtomic(services.folder() / "data.json", R"({"weapons": []})"));
    gd.staticDataFile = services.folder() / "data.json";

    LogCapture log;
    gd.Awake();
    EXPECT_EQ(gd.StartupError(), "data.json: weapons must have at least 49 entries (has 0)");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // The start stops before any hook runs, so no achievement work is done on missing data.
    EXPECT_TRUE(calls.empty());

    // After a failed start memory holds no loaded game, and writing it would replace the player's
    // 777 gold. Save therefore has to leave the file alone.
    gd.Save(data::SaveMoment::Lifecycle); // for instance from a quit on the way out
    EXPECT_EQ(FileSystem::ReadText(SavePath()), before);
}

TEST_F(GameDataControllerTest, ACorruptSaveFallsBackToTheBackupCopy) {
    WriteSave([](PersistentData& save) { save.playerData.playerGold = 111; });
    // The second write moves the first file to the backup, so 111 can only come from there and 222
    // is what the broken file held.
    WriteSave([](PersistentData& save) { save.playerData.playerGold = 222; });
    ASSERT_TRUE(FileSystem::WriteAtomic(SavePath(), "{ not json"));
    LogCapture log;
    gd.Awake();
    EXPECT_EQ(gd.persistentData.playerData.playerGold, 111);
    EXPECT_GE(log.Count(LogLevel::Error), 1);
    // The unreadable file is kept under a numbered name and not overwritten.
    EXPECT_TRUE(fs::exists(services.folder() / "persistentData.json.broken-1"));
}

// A save last opened by a newer release is played on, and the file as that release wrote it stays
// beside it: the first save of this release would write over it and the next one over its backup.
TEST_F(GameDataControllerTest, ASaveFromANewerReleaseIsPlayedOnAndItsFileKept) {
    WriteSave([](PersistentData& save) {
        save.playerData.playerGold = 4321;
        save.persistentPlayerData.lastOpenedVersion = 1031002;
    });
    // What the newer release added, which this one neither reads nor writes.
    auto text = FileSystem::ReadText(SavePath());
    ASSERT_TRUE(text);
    // Inserted right after the opening brace, so the text stays valid JSON and differs from
    // anything this release would write.
    text->insert(text->find('{') + 1, R"("recordOfANewerRelease": {"kept": true}, )");
    ASSERT_TRUE(FileSystem::WriteAtomic(SavePath(), *text));

    LogCapture log;
    gd.Awake();
    EXPECT_EQ(gd.persistentData.playerData.playerGold, 4321);
    const fs::path copy = services.folder() / "persistentData.json.from-1.31.2";
    // Comparing the whole text shows that the file was copied as it stood; writing the loaded data
    // out again would lose the unknown key.
    EXPECT_EQ(FileSystem::ReadText(copy), text);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("newer than this one (1.23.3)", LogLevel::Warning));
    EXPECT_TRUE(log.Contains(copy.string(), LogLevel::Warning));
    // Two saves are needed: the first replaces the file and the second its backup, after which the
    // separate copy is the only one left with the newer content.
    gd.Save(data::SaveMoment::Lifecycle);
    gd.Save(data::SaveMoment::Lifecycle);
    EXPECT_EQ(FileSystem::ReadText(copy), text);

    // A save of this release or an older one is not copied.
    for (int version : {1023003, 1019000}) {
        test::DataServices other;
        PersistentData save = PersistentData::NewSave(other.clock().Now());
        save.persistentPlayerData.lastOpenedVersion = version;
        ASSERT_TRUE(PersistentDataFile(other.folder() / "persistentData.json").Write(save));
        GameDataController next;
        next.staticDataFile = test::ShippedDataFile();
        next.Awake();
        for (const auto& entry : fs::directory_iterator(other.folder().Path()))
            EXPECT_EQ(entry.path().filename().string().find(".from-"), std::string::npos) << entry.path();
    }
}

// With both copies broken the old binary save was migrated again, silently: the player went back to
// the wave of the earlier release.
TEST_F(GameDataControllerTest, WhenBothCopiesAreBrokenOneLineSaysWhereTheGameStarted) {
    struct Case {
        bool oldSave;
        std::string line;
    };
    for (const Case& c : {Case{true, "; starting from the old save "}, Case{false, "; starting a new game"}}) {
        test::DataServices services;
        const fs::path save = services.folder() / "persistentData.json";
        ASSERT_TRUE(FileSystem::WriteAtomic(save, "{ not json"));
        // Valid JSON but not a usable save, so the backup is rejected for another reason than the
        // main file.
        ASSERT_TRUE(FileSystem::WriteAtomic(FileSystem::BackupPath(save), "{}"));
        if (c.oldSave) {
            ASSERT_TRUE(FileSystem::WriteAtomic(services.folder() / "gameData.json", "old binary save"));
        }
        GameDataController gd;
        gd.staticDataFile = test::ShippedDataFile();
        gd.hooks.migrateOldSave = [](const fs::path&, const PersistentData& fresh) {
            PersistentData migrated = fresh;
            // 33 marks the migrated game; a new one starts at wave 1, which tells the two outcomes
            // apart below.
            migrated.enemyData.enemyLevel = 33;
            return std::optional<PersistentData>(migrated);
        };
        LogCapture log;
        gd.Awake();
        EXPECT_EQ(gd.persistentData.enemyData.enemyLevel, c.oldSave ? 33 : 1);
        // Counted over the whole log, because the message has to appear exactly once and name the
        // path that was taken.
        int said = 0;
        for (const auto& line : log.Lines())
            if (line.text.find("Neither the saved game nor its backup could be used") != std::string::npos) {
                ++said;
                EXPECT_EQ(line.level, LogLevel::Error);
                EXPECT_NE(line.text.find(c.line), std::string::npos) << line.text;
            }
        EXPECT_EQ(said, 1) << c.line;
    }
}

TEST_F(GameDataControllerTest, AFailedSaveKeepsThePreviousFileAndTheNextSaveSucceeds) {
    gd.Awake();
    gd.persistentData.playerData.playerGold = 10;
    gd.Save(data::SaveMoment::Lifecycle);
    const auto first = FileSystem::ReadText(SavePath());
    ASSERT_TRUE(first.has_value());

    // Answering true makes the write to that path fail, here for every path.
    FileSystem::SetWriteFault([](const fs::path&) { return true; });
    gd.persistentData.playerData.playerGold = 20;
    LogCapture log;
    gd.Save(data::SaveMoment::Lifecycle);
    EXPECT_TRUE(log.Contains("Saving the game to", LogLevel::Error));
    // A failed write must leave the earlier file complete, still with 10 gold.
    EXPECT_EQ(FileSystem::ReadText(SavePath()), first);

    FileSystem::SetWriteFault(nullptr);
    // The data in memory was not touched by the failure, so the next save needs no further change
    // to bring the 20 gold to disk.
    gd.Save(data::SaveMoment::Lifecycle);
    GameDataController reloaded;
    reloaded.staticDataFile = test::ShippedDataFile();
    reloaded.Awake();
    EXPECT_EQ(reloaded.persistentData.playerData.playerGold, 20);
}

TEST_F(GameDataControllerTest, SavedBallistasTheDocumentCannotPlaceAreDropped) {
    WriteSave([](PersistentData& save) {
        // The fields are opened, slot and type. Only this entry can be placed: the next has an
        // unknown type and the last an unknown slot, and each of the two gets its own warning.
        save.WeaponList.push_back(std::make_shared<WeaponInstance>(WeaponInstance{true, 100, 2, {}}));
        save.WeaponList.push_back(std::make_shared<WeaponInstance>(WeaponInstance{true, 101, 999, {}}));
        save.WeaponList.push_back(std::make_shared<WeaponInstance>(WeaponInstance{true, 150, 1, {}}));
    });
    LogCapture log;
    gd.Awake();
    ASSERT_EQ(gd.persistentData.WeaponList.size(), 1u);
    EXPECT_EQ(gd.persistentData.WeaponList[0]->slotId, 100);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST_F(GameDataControllerTest, WeaponListLookups) {
    gd.Awake();
    auto& list = gd.persistentData.WeaponList;
    EXPECT_EQ(gd.GetFirstWeapon(), nullptr);
    // An empty list gives an empty text and a null first weapon, so callers have to expect both.
    EXPECT_EQ(gd.GetWeaponLevels(true), "");
    auto add = [&](int slot, int type) {
        list.push_back(std::make_shared<WeaponInstance>(WeaponInstance{true, slot, type, {}}));
        return list.back();
    };
    auto first = add(100, 2);
    add(203, 6);
    auto second = add(101, 4);
    // A second entry on slot 101 shows that lookup and removal both work on the first match only.
    auto sameSlot = add(101, 9);
    // Levels are type + 1 in list order, each followed by a comma and a space, the last one too.
    // True selects the merge area and false the platform, so type 6 on slot 203 appears only in
    // the second text.
    EXPECT_EQ(gd.GetWeaponLevels(true), "3, 5, 10, ");
    EXPECT_EQ(gd.GetWeaponLevels(false), "7, ");
    EXPECT_EQ(gd.GetFirstWeapon(), first);
    EXPECT_EQ(gd.GetWeaponInSlot(101), second);
    EXPECT_EQ(gd.GetWeaponInSlot(102), nullptr);

    gd.RemoveWeaponFromList(101);
    // With the first entry gone, the one behind it becomes visible; a removal that took every
    // match would leave nothing here.
    EXPECT_EQ(gd.GetWeaponInSlot(101), sameSlot);
    EXPECT_EQ(list.size(), 3u);
    // Removing from a slot that holds nothing is allowed and changes nothing.
    gd.RemoveWeaponFromList(555);
    EXPECT_EQ(list.size(), 3u);
}

TEST_F(GameDataControllerTest, GetSlotByIdSearchesTheMergeSlotsFirst) {
    gd.Awake();
    ASSERT_NE(gd.GetSlotById(203), nullptr);
    EXPECT_TRUE(gd.GetSlotById(203)->IsPlatformSlot());
    // Gives a merge slot the id of an existing platform slot, with level 42 to tell them apart.
    // The lookup then returns the merge slot, although 203 was found on the platform before.
    SlotData clash;
    clash.instanceId = 203;
    clash.level = 42;
    gd.staticData.mergeSlots.push_back(clash);
    EXPECT_EQ(gd.GetSlotById(203)->level, 42);
    EXPECT_EQ(gd.GetSlotById(999), nullptr);
}

TEST(GameDataControllerVersion, VersionTextBecomesANumber) {
    struct Case {
        const char* text;
        std::optional<int> number;
    };
    // The number is a * 1000000 + b * 1000 + c, with missing parts taken as 0 and a fourth part
    // ignored. A part that does not begin with a digit makes the whole text unreadable, as in
    // "1.x.3" or "1..3", while letters after the digits only end the reading: "2.0rc1" counts as
    // 2.0.
    for (const Case& c : {Case{"1.23.3", 1023003}, Case{"0.1.0", 1000}, Case{"2.0", 2000000}, Case{"3", 3000000},
                          Case{"1.2.3.4", 1002003}, Case{"1.x.3", std::nullopt}, Case{"", std::nullopt},
                          Case{"-1.0.0", std::nullopt}, Case{"1..3", std::nullopt}, Case{"v1.2.3", std::nullopt},
                          // The leading a.b.c counts, whatever follows it.
                          Case{"1.2.3-beta", 1002003}, Case{"1.24.0-rc1+git.5", 1024000}, Case{"2.0rc1", 2000000}}) {
        EXPECT_EQ(GameDataController::ParseVersionNumber(c.text), c.number) << c.text;
    }
}

TEST(GameDataControllerVersion, AnUnreadableVersionTextCountsAsZeroAndIsReported) {
    // Uses its own services, because the version text has to be in place before Awake reads it.
    test::DataServices services(orrivex::engine::DateTime(2027, 1, 5, 10, 0, 0), "dev-build");
    GameDataController gd;
    gd.staticDataFile = test::ShippedDataFile();
    LogCapture log;
    gd.Awake();
    // An unreadable version does not stop the start: the number falls back to 0 and the error in
    // the log is the only sign of it.
    EXPECT_EQ(gd.sessionData.currentVersionNumber, 0);
    EXPECT_TRUE(log.Contains("VersionNumber: 0", LogLevel::Info));
    EXPECT_TRUE(log.Contains("is not of the form a.b.c", LogLevel::Error));
}
