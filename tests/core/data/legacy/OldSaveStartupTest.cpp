// The data controller's start-up with the core's own migration of "/gameData.json".
#include "core/data/GameDataController.h"
#include "core/data/SaveMoment.h"
#include "core/data/StaticData.h"

#include "core/CoreComponents.h"
#include "core/data/PersistentDataFile.h"
#include "core/data/legacy/OldSaveFixtures.h"
#include "core/data/legacy/OldSaveMigration.h"
#include "core/data/DataTestSupport.h"
#include "engine/FileSystem.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

using namespace orrivex::core;
using namespace orrivex::core::data::v2;
using data::TutorialState;
using data::legacy::OldSaveMigration;
using orrivex::engine::FileSystem;
using orrivex::engine::LogCapture;
using orrivex::engine::LogLevel;
namespace fs = std::filesystem;

namespace {

// Wires a controller to the shipped static data, the real migration and a recorder for achievement
// steps. A test has to place the old file before Awake() runs, because start-up is when the choice
// between the JSON save, the old save and a new game is made.
class OldSaveStartupTest : public ::testing::Test {
protected:
    OldSaveStartupTest() { Prepare(gd); }

    // Takes the controller as a parameter so that a second one in the same test gets the same
    // wiring. The lambda captures the fixture, so steps from whichever prepared controller runs
    // land in the one increments list, in call order.
    void Prepare(GameDataController& controller) {
        controller.staticDataFile = test::ShippedDataFile();
        controller.hooks.migrateOldSave = OldSaveMigration::FromFile;
        controller.hooks.incrementAchievement = [this](const std::string& category, int steps) {
            increments.emplace_back(category, steps);
        };
    }

    fs::path SavePath() { return services.folder() / "persistentData.json"; }
    fs::path OldSavePath() { return services.folder() / "gameData.json"; }
    // Returns void because ASSERT_TRUE needs it. A failed write ends only this helper, not the
    // test that called it.
    void PutOldSave(const std::string& bytes) { ASSERT_TRUE(FileSystem::WriteAtomic(OldSavePath(), bytes)); }

    // Declared before gd, so it is constructed first and destroyed last, and the controller lives
    // wholly inside the lifetime of its services.
    test::DataServices services;
    GameDataController gd;
    std::vector<std::pair<std::string, int>> increments;
};

} // namespace

TEST_F(OldSaveStartupTest, AnOldSaveAloneIsMigratedOnceAndTheJsonSaveIsUsedAfterwards) {
    PutOldSave(test::OldSaveFixture("lategame.bin"));
    LogCapture log;
    gd.Awake();
    ASSERT_TRUE(gd.StartupError().empty()) << gd.StartupError();
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_TRUE(log.Contains("Migrated the old save", LogLevel::Info));

    const PersistentData& save = gd.persistentData;
    EXPECT_EQ(save.playerData.castleHealth, 6);
    // The figure is above 2^53, where doubles no longer hold every whole number, so the exact
    // comparison shows that the gold kept its full double through the migration.
    EXPECT_EQ(save.playerData.playerGold, 1.2345678901234567e18);
    EXPECT_EQ(save.inventoryData.playerCrystal, 98765);
    EXPECT_EQ(save.enemyData.enemyLevel, 160);
    EXPECT_EQ(save.persistentPlayerData.installVersion, 1010000); // the old save's, not this release's
    EXPECT_EQ(save.WeaponList.size(), 20u);
    EXPECT_EQ(save.WeaponStoreList.size(), gd.staticData.weapons.size());
    // The old release predates achievements and castle health: both upgrade tasks run.
    EXPECT_EQ(save.persistentPlayerData.tutorialState, TutorialState::Finished);
    // The vector comparison fixes names, amounts and order. The loop adds twelve entries after
    // these two: k = 4 gives WeaponL5Count with 96 steps, and k = 48 gives WeaponL49Count with 52.
    std::vector<std::pair<std::string, int>> expected = {{"Prestige", 4}, {"ReachWave", 412}};
    for (int k = 4; k <= 48; k += 4) expected.emplace_back("WeaponL" + std::to_string(k + 1) + "Count", 100 - k);
    EXPECT_EQ(increments, expected);

    EXPECT_FALSE(fs::exists(SavePath())); // like a fresh save, it reaches the disk with the first save
    gd.Save(data::SaveMoment::Lifecycle);
    ASSERT_TRUE(fs::exists(SavePath()));
    EXPECT_EQ(test::ReadBytes(OldSavePath()), test::OldSaveFixture("lategame.bin")); // never changed

    // The next start reads the JSON save only: a damaged old file no longer matters.
    PutOldSave("damaged after the migration");
    // A second controller plays the next start while gd stays alive, so that the two states can be
    // compared at the end.
    GameDataController next;
    Prepare(next);
    LogCapture nextLog;
    next.Awake();
    EXPECT_EQ(nextLog.Count(LogLevel::Error), 0);
    // Using an unreadable old file logs a warning with the reason and then an error, as the
    // unusable-file test below shows. Zero of both means that the damaged file played no part in
    // this start.
    EXPECT_EQ(nextLog.Count(LogLevel::Warning), 0);
    // Comparing the serialized text covers the whole save at once, so a field lost on the way to
    // disk and back shows up without being listed here.
    EXPECT_EQ(PersistentDataFile::ToText(next.persistentData), PersistentDataFile::ToText(gd.persistentData));
}

TEST_F(OldSaveStartupTest, AnUnopenedCrateStaysACrateOnItsSlot) {
    PutOldSave(test::OldSaveFixture("midgame.bin"));
    gd.Awake();
    const auto crate = gd.GetWeaponInSlot(105);
    // The lookup result has to be checked before it is dereferenced below, hence ASSERT rather
    // than EXPECT.
    ASSERT_TRUE(crate);
    EXPECT_FALSE(crate->isCrateOpened);
    EXPECT_EQ(crate->typeId, 0);
    // The counter-example: an opened weapon from the same save, which a migration that marked
    // everything as a crate would fail.
    ASSERT_TRUE(gd.GetWeaponInSlot(200));
    EXPECT_TRUE(gd.GetWeaponInSlot(200)->isCrateOpened);
}

// Whatever the old file holds, a file that cannot be used gives one error, a fresh save, and the
// old file left exactly where and as it was.
TEST_F(OldSaveStartupTest, AnUnusableOldSaveStartsANewGameAndKeepsTheFile) {
    // Two of the lambdas below hold this string by reference, so it must outlive the case list.
    const std::string good = test::OldSaveFixture("midgame.bin");
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> put;
        const char* reason; // a part of the warning that says why
    };
    const std::vector<Case> cases = {
        {"an empty file", [](const fs::path& p) { FileSystem::WriteAtomic(p, ""); }, "not a readable old save"},
        {"text", [](const fs::path& p) { FileSystem::WriteAtomic(p, "{\"playerData\": {}}"); },
         "not a readable old save"},
        {"half a save", [&](const fs::path& p) { FileSystem::WriteAtomic(p, good.substr(0, good.size() / 2)); },
         "not a readable old save"},
        {"a save with its header damaged",
         [&](const fs::path& p) {
             // Works on a copy, since the intact fixture is shared with the other cases.
             std::string bad = good;
             bad[1] = '\x7F';
             FileSystem::WriteAtomic(p, bad);
         },
         "not a readable old save"},
        {"a file far too large",
         [](const fs::path& p) {
             // resize_file needs an existing file, so one byte is written before the file is
             // stretched to one byte beyond the limit.
             FileSystem::WriteAtomic(p, "x");
             fs::resize_file(p, OldSaveMigration::MaxFileBytes + 1);
         },
         "far more than an old save holds"},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // These locals hide the fixture's services on purpose, giving each case its own set. The
        // path is therefore built from them, as OldSavePath() would still name the fixture's
        // folder.
        test::DataServices services;
        GameDataController controller;
        Prepare(controller);
        const fs::path old = services.folder() / "gameData.json";
        c.put(old);
        // A folder has no bytes to read, so a fixed word stands for it. The same expression is
        // evaluated after the save, and a folder replaced by a file would differ.
        const auto before = fs::is_directory(old) ? std::string("folder") : test::ReadBytes(old);

        LogCapture log;
        controller.Awake();
        EXPECT_TRUE(controller.StartupError().empty());
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains("cannot be migrated; starting a new game", LogLevel::Error));
        EXPECT_TRUE(log.Contains(c.reason, LogLevel::Warning));

        const PersistentData& save = controller.persistentData;
        EXPECT_EQ(save.playerData.castleHealth, PersistentData::StartingCastleHealth);
        EXPECT_EQ(save.playerData.playerGold, PersistentData::StartingGold);
        // A new game gets the running version here, whereas the migrated save above kept the
        // version stored in the old file.
        EXPECT_EQ(save.persistentPlayerData.installVersion, 1023003);
        EXPECT_TRUE(save.WeaponList.empty());

        // Saving comes before the last look at the old file, so the check covers the start-up and
        // the first write together.
        controller.Save(data::SaveMoment::Lifecycle);
        EXPECT_TRUE(fs::exists(services.folder() / "persistentData.json"));
        ASSERT_TRUE(fs::exists(old));
        EXPECT_EQ(fs::is_directory(old) ? std::string("folder") : test::ReadBytes(old), before);
    }
}

// The game's start-up uses the migration without being told to.
TEST_F(OldSaveStartupTest, TheCoreMigratesByDefault) {
    PutOldSave(test::OldSaveFixture("midgame.bin"));
    orrivex::engine::Runtime rt;
    auto& host = rt.scene.CreateObject("GameDataController");
    // Only the static data file is set and no migration hook is given, so the old save's gold can
    // reach the controller only through the core's own wiring. The fixture's gd is never started
    // in this test, which is why the values are read through Instance.
    CoreOptions options;
    options.staticDataFile = test::ShippedDataFile();
    AddCoreComponents(host, options);
    ASSERT_TRUE(StartupError().empty()) << StartupError();
    ASSERT_TRUE(GameDataController::Instance);
    EXPECT_EQ(GameDataController::Instance->persistentData.playerData.playerGold, 183456.75);
    EXPECT_EQ(GameDataController::Instance->persistentData.playerData.castleHealth, 6);
}
