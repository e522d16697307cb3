// brackenly-save through the real program: the rules `check` applies to a file (a table of small
// saves that each break one rule, and every save of a soak run, which must pass), `set` writing with
// the game's atomic save and refusing what breaks a rule, `diff`, `convert` of the old binary saves
// and what `show` draws.
#include "core/data/PersistentDataFile.h"
#include "core/data/legacy/OldSaveMigration.h"
#include "core/data/legacy/OldSaveFixtures.h"
#include "engine/FileSystem.h"
#include "tools/Shell.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;
using orrivex::tools::test::RunShell;
using orrivex::tools::test::ShellQuote;
using Json = nlohmann::ordered_json;
using orrivex::core::data::v2::PersistentData;
using orrivex::core::data::v2::PersistentDataFile;

namespace {

// Each test gets a scratch folder of its own and runs the tool as a separate process, so a test
// can judge only the exit code, the printed text and the files left behind.
class SaveTool : public ::testing::Test {
protected:
    SaveTool() {
        // The process id keeps test programs running at the same time apart, and the counter keeps
        // the tests within one program apart. A process id can come round again, so whatever an
        // earlier run left under the same name is removed before the folder is made.
        static int counter = 0;
        dir = fs::temp_directory_path() /
              ("brackenly-save-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~SaveTool() override {
        // The error_code overload keeps a failed cleanup from throwing, which in a destructor
        // would end the whole test program.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // A sound save of the shipped document: a fresh game on 2027-01-05 10:00 with a level-1
    // ballista on merge slot 100 and an unopened level-3 crate on platform slot 203.
    static Json BaseSave() {
        // The fixed date makes two calls give the same document, which the diff test relies on:
        // its two saves may differ only in what it changes itself.
        PersistentData save = PersistentData::NewSave(orrivex::engine::DateTime(2027, 1, 5, 10, 0, 0));
        auto ballista = std::make_shared<orrivex::core::data::v2::WeaponInstance>();
        ballista->isCrateOpened = true;
        ballista->slotId = 100;
        ballista->typeId = 0;
        auto crate = std::make_shared<orrivex::core::data::v2::WeaponInstance>();
        crate->slotId = 203;
        // typeId counts from 0 and levels from 1, so typeId 2 is the level-3 crate and typeId 0
        // above is the level-1 ballista.
        crate->typeId = 2;
        // The order matters to the tests, which reach the ballista as WeaponList[0] and the crate
        // as WeaponList[1].
        save.WeaponList = {ballista, crate};
        // Going through the game's own writer gives the members and number formats of a real save.
        // Json keeps members in the order they were written, so an edited copy differs from the
        // original only where it was edited.
        return Json::parse(PersistentDataFile::ToText(save));
    }

    fs::path Write(const std::string& name, const Json& save) {
        fs::path file = dir / name;
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before the tool opens it. A file of the same name is overwritten.
        std::ofstream(file) << save.dump(4);
        return file;
    }

    // Only the program's path is quoted here. The arguments reach the shell as they are, so
    // callers quote each path or value themselves. RunShell merges stderr into the output, so
    // error messages can be checked there as well.
    int Tool(const std::string& arguments, std::string& output) {
        return RunShell(ShellQuote(BRACKENLY_SAVE_TOOL) + " " + arguments, output);
    }

    fs::path dir;
};

// An unreadable file gives a placeholder text instead of an empty optional, so a comparison with
// real content fails with a readable message.
std::string Bytes(const fs::path& file) { return orrivex::engine::FileSystem::ReadText(file).value_or("<none>"); }

} // namespace

// A sound save must first pass in silence. Then each case damages a fresh copy and must give exit
// code 1 and a single line naming the rule.
TEST_F(SaveTool, CheckNamesEachBrokenRuleOnItsOwnLine) {
    struct Case {
        const char* name;
        std::function<void(Json&)> breakIt;
        std::vector<const char*> expected; // one of these is in the output
    } cases[] = {
        {"negative gold", [](Json& s) { s["playerData"]["playerGold"] = -1; }, {"gold is -1", "playerGold is -1"}},
        {"gold written as null (how a non-finite number is written)",
         [](Json& s) { s["playerData"]["playerGold"] = nullptr; },
         {"playerGold"}},
        {"gold past the double range", [](Json&) {}, {"playerGold", "number overflow"}},
        {"negative crystals", [](Json& s) { s["inventoryData"]["playerCrystal"] = -5; }, {"crystals are -5"}},
        {"two entries on one slot",
         [](Json& s) {
             // The new entry has type 1 while the one already on slot 100 has type 0, so the slot
             // alone makes them clash.
             s["WeaponList"].push_back({{"isCrateOpened", true}, {"slotId", 100}, {"typeId", 1}});
         },
         {"two ballistas on slot 100"}},
        {"a slot the battlefield does not have",
         [](Json& s) { s["WeaponList"][0]["slotId"] = 150; },
         {"slot 150, which does not exist"}},
        {"a slot still locked",
         [](Json& s) { s["WeaponList"][0]["slotId"] = 201; },
         {"slot 201, locked until level 5"}},
        {"no such ballista type", [](Json& s) { s["WeaponList"][0]["typeId"] = 999; }, {"type 999"}},
        {"castle above its full health",
         [](Json& s) { s["playerData"]["castleHealth"] = 13; },
         {"castle health 13 is above its full 12"}},
        {"castle far below zero", [](Json& s) { s["playerData"]["castleHealth"] = -100; }, {"castle health -100"}},
        {"wave 0", [](Json& s) { s["enemyData"]["enemyLevel"] = 0; }, {"wave 0 is below 1"}},
        {"enemy past the boss", [](Json& s) { s["enemyData"]["enemySubLevel"] = 12; }, {"enemy 12 of the wave"}},
        {"player level 0", // without ballistas, whose slots would be locked at level 0 too
         [](Json& s) {
             s["playerData"]["playerLevel"] = 0;
             s["WeaponList"] = Json::array();
         },
         {"player level 0"}},
        {"no such tutorial step",
         [](Json& s) { s["persistentPlayerData"]["tutorialState"] = 17; },
         {"tutorial step 17"}},
        {"speed boost index past 3",
         [](Json& s) { s["playerData"]["speedBoostConsecutiveIndex"] = 4; },
         {"speed boost index 4"}},
        {"two store entries for a type",
         [](Json& s) {
             // The bought counts differ, so the entries clash by their type and not by being
             // identical.
             s["WeaponStoreList"] =
                 Json::array({{{"boughtCount", 1}, {"typeId", 0}}, {{"boughtCount", 2}, {"typeId", 0}}});
         },
         {"two store entries for type 0"}},
        {"an achievement the document lacks",
         [](Json& s) {
             s["AchievementPersistentList"] =
                 Json::array({{{"name", "Nonesuch"}, {"currentProgress", 1}, {"state", 1}}});
         },
         {"Nonesuch"}},
        {"a member of the wrong kind",
         [](Json& s) { s["enemyData"]["enemyLevel"] = "high"; },
         {"enemyData.enemyLevel must be an integer"}},
    };
    std::string output;
    // If the undamaged save failed, a case below could get its exit code 1 from a fault it did not
    // cause, so the test stops here.
    ASSERT_EQ(Tool("check " + ShellQuote(Write("sound.json", BaseSave()).string()), output), 0) << output;
    EXPECT_EQ(output, "");

    int index = 0;
    for (const auto& c : cases) {
        // A new copy for each case keeps damage from piling up, which would break the count of one
        // line per case.
        Json save = BaseSave();
        c.breakIt(save);
        fs::path file = Write("broken-" + std::to_string(index++) + ".json", save);
        if (std::string(c.name) == "gold past the double range") { // not a value nlohmann can hold
            std::string text = save.dump(4);
            // The 20 characters replaced are the quoted name (12), the colon and space (2) and
            // 2000.0 (6). 1e999 lies beyond the largest double, about 1.8e308. Should the starting
            // gold or its format change, find returns npos and replace throws, so the case cannot
            // quietly test an undamaged file.
            text.replace(text.find("\"playerGold\": 2000.0"), 20, "\"playerGold\": 1e999");
            std::ofstream(file) << text;
        }
        EXPECT_EQ(Tool("check " + ShellQuote(file.string()), output), 1) << c.name << "\n" << output;
        bool named = false;
        // One match is enough, because the same bad value may be worded in more than one way, as
        // with negative gold.
        for (const char* expected : c.expected) named = named || output.find(expected) != std::string::npos;
        EXPECT_TRUE(named) << c.name << ": " << output;
        // Counting line ends shows that the damage set off no second rule. A new case must
        // therefore break just one, which is why the level 0 case also empties the weapon list.
        EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << c.name << ": one line per broken rule\n"
                                                                     << output;
    }

    // Two broken rules, two lines; a missing file is bad input, not a broken save.
    Json twice = BaseSave();
    twice["playerData"]["playerGold"] = -1;
    twice["enemyData"]["enemyLevel"] = 0;
    EXPECT_EQ(Tool("check " + ShellQuote(Write("twice.json", twice).string()), output), 1);
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 2) << output;
    EXPECT_EQ(Tool("check " + ShellQuote((dir / "nothing.json").string()), output), 2) << output;
}

// The soak run checks the saved game's rules after every save it writes; the tool's check agrees on
// the files it leaves, the saved game and its backup.
TEST_F(SaveTool, CheckPassesTheSavesOfASoakRun) {
    // The run's data folder lies inside the scratch folder, so it is deleted with it.
    const fs::path data = dir / "soak";
    std::string output;
    ASSERT_EQ(RunShell(ShellQuote(BRACKENLY_PROGRAM) +
                           " --headless --autoplay --soak --seconds 600 --fixed-dt 0.0166666667"
                           " --seed 7 --data-dir " +
                           ShellQuote(data.string()) + " > /dev/null",
                       output),
              0)
        << output;
    const std::string log = Bytes(data / "brackenly.log");
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log.substr(0, 4000);
    // This also catches a missing log: Bytes then gives its placeholder, which would pass the
    // search for errors above but does not contain this word.
    EXPECT_NE(log.find("tutorial"), std::string::npos) << "the run should have played past the tutorial";
    for (const char* name : {"persistentData.json", "persistentData.json.bak"}) {
        // A missing file would make the tool return 2, so its absence is reported here under its
        // own name first.
        ASSERT_TRUE(fs::exists(data / name)) << name;
        EXPECT_EQ(Tool("check " + ShellQuote((data / name).string()), output), 0) << name << "\n" << output;
    }
}

// Both halves work on one file. The accepted changes build on each other, and the refusals then
// start from the save those changes left.
TEST_F(SaveTool, SetWritesThroughTheGameSaveAndRefusesABrokenResult) {
    const fs::path file = Write("persistentData.json", BaseSave());
    std::string output;
    struct Change {
        const char* path;
        const char* value;
        // The JSON pointer says where the change must land in the file, apart from how the tool
        // was asked for it: a short name such as wave, a dotted path, a list index, the name of a
        // tutorial step (Finished is 16) or a date stored as a file time.
        const char* member;
        Json expected;
    } changes[] = {
        {"wave", "300", "/enemyData/enemyLevel", 300},
        {"gold", "1e9", "/playerData/playerGold", 1e9},
        {"persistentPlayerData.tutorialState", "Finished", "/persistentPlayerData/tutorialState", 16},
        {"WeaponList[1].isCrateOpened", "true", "/WeaponList/1/isCrateOpened", true},
        {"lastActive", "2027-01-06T08:30:00", "/playerData/lastActiveTime/value",
         orrivex::engine::DateTime(2027, 1, 6, 8, 30, 0).ToFileTimeUtc()},
    };
    for (const auto& c : changes) {
        // Read again before each change, so the backup must be the save just replaced and not the
        // first one. After the gold change, for example, the backup already holds wave 300.
        const std::string before = Bytes(file);
        ASSERT_EQ(Tool("set " + ShellQuote(file.string()) + " " + c.path + " " + ShellQuote(c.value), output), 0)
            << c.path << "\n"
            << output;
        EXPECT_EQ(Json::parse(Bytes(file)).at(Json::json_pointer(c.member)), c.expected) << c.path;
        EXPECT_EQ(Bytes(fs::path(file.string() + ".bak")), before) << c.path << ": the previous save is the backup";
    }
    EXPECT_EQ(Tool("check " + ShellQuote(file.string()), output), 0) << output;

    // Code 1 means the value was understood but the resulting save would break a rule. Code 2
    // means the path or value itself could not be used, such as 2.5 for a level or index 7 in a
    // list of two.
    struct Refusal {
        const char* path;
        const char* value;
        int code;
        const char* says;
    } refusals[] = {
        {"castle", "13", 1, "castle health 13 is above its full 12"},
        {"gold", "-1", 1, "refused"},
        {"WeaponList.0.slotId", "203", 1, "two ballistas on slot 203"},
        {"level", "2.5", 2, "whole number"},
        {"gold", "lots", 2, "finite number"},
        {"playerData.gould", "1", 2, "no member \"gould\""},
        {"WeaponList[7].typeId", "1", 2, "has 2 entries"},
    };
    for (const auto& r : refusals) {
        const std::string before = Bytes(file);
        EXPECT_EQ(Tool("set " + ShellQuote(file.string()) + " " + r.path + " " + ShellQuote(r.value), output), r.code)
            << r.path << " " << r.value << "\n"
            << output;
        EXPECT_NE(output.find(r.says), std::string::npos) << output;
        // The first line end must be the last character, so there is exactly one line. Empty
        // output would satisfy this too, since both sides become npos, but the search above has
        // already required some text.
        EXPECT_EQ(output.find('\n'), output.size() - 1) << "one clear line: " << output;
        EXPECT_EQ(Bytes(file), before) << "a refused change leaves the file alone";
    }
}

TEST_F(SaveTool, DiffListsWhatChangedFieldByField) {
    Json a = BaseSave();
    Json b = BaseSave();
    b["playerData"]["playerGold"] = 1500000.0;
    b["WeaponList"][1]["isCrateOpened"] = true;
    // Slot 101 is free in the other save, so this must be listed as an added entry and not as a
    // change to an existing one.
    b["WeaponList"].push_back({{"isCrateOpened", true}, {"slotId", 101}, {"typeId", 4}});
    b["timestampData"]["spinResetTime"]["value"] = orrivex::engine::DateTime(2027, 1, 6, 10, 0, 0).ToFileTimeUtc();
    const fs::path fa = Write("a.json", a), fb = Write("b.json", b);
    std::string output;
    // As with the usual diff program, 1 means the files differ and 0 that they are the same.
    EXPECT_EQ(Tool("diff " + ShellQuote(fa.string()) + " " + ShellQuote(fb.string()) + " 2>&1", output), 1);
    // Weapon entries are named by slot and not by list position. Gold appears both as stored and
    // in the game's short form, and file times appear as dates without the inner value member.
    EXPECT_EQ(output, "playerData.playerGold: 2000.0 -> 1500000.0 (2000 -> 1.50M)\n"
                      "timestampData.spinResetTime: 2027-01-05 10:00:00 -> 2027-01-06 10:00:00\n"
                      "WeaponList[slot 203].isCrateOpened: false -> true\n"
                      "+ WeaponList[slot 101]: {\"isCrateOpened\":true,\"slotId\":101,\"typeId\":4}\n");
    EXPECT_EQ(Tool("diff " + ShellQuote(fa.string()) + " " + ShellQuote(fa.string()), output), 0);
    EXPECT_EQ(output, "");
}

TEST_F(SaveTool, ConvertGivesWhatTheGameMigrationGives) {
    for (const char* name : {"fresh.bin", "midgame.bin", "lategame.bin", "emptied.bin"}) {
        const fs::path old = orrivex::core::test::OldSaveFixtureFolder() / name;
        const fs::path out = dir / (std::string(name) + ".json");
        std::string output;
        ASSERT_EQ(Tool("convert " + ShellQuote(old.string()) + " -o " + ShellQuote(out.string()), output), 0)
            << name << "\n"
            << output;
        // The same migration is called directly here, so any difference comes from what the tool
        // does around it. The starting save has a fixed date while the tool uses the current one,
        // which is why the date-bound part is removed from both before comparing.
        auto expected = orrivex::core::data::legacy::OldSaveMigration::Migrate(
            orrivex::core::test::OldSaveFixture(name), PersistentData::NewSave(orrivex::engine::DateTime(2027, 1, 5)),
            name);
        ASSERT_TRUE(expected.data) << expected.error;
        Json want = Json::parse(PersistentDataFile::ToText(*expected.data));
        Json got = Json::parse(Bytes(out));
        // The one clock the old save lacks comes from the day of the conversion.
        for (Json* j : {&want, &got}) j->erase("dailyGiftData");
        // Objects of this Json type compare member by member in order, so the order in the file
        // has to match too.
        EXPECT_EQ(got, want) << name;
        EXPECT_EQ(Tool("check " + ShellQuote(out.string()), output), 0) << name << "\n" << output;
    }
    // This is readable JSON but not an old binary save, so the conversion must fail and name the
    // file.
    const fs::path notOld = Write("notold.bin", Json{{"hello", 1}});
    std::string output;
    EXPECT_EQ(Tool("convert " + ShellQuote(notOld.string()), output), 1) << output;
    EXPECT_NE(output.find("notold.bin"), std::string::npos) << output;
}

TEST_F(SaveTool, ShowDrawsTheWallAndTheMergeGridWithFormattedNumbers) {
    Json save = BaseSave();
    save["playerData"]["playerGold"] = 1e9;
    save["persistentPlayerData"]["tutorialState"] = 12;
    std::string output;
    ASSERT_EQ(Tool("show " + ShellQuote(Write("s.json", save).string()) + " 2>&1", output), 0) << output;
    // In the drawing, #5 is a slot locked until level 5, a dot is a free slot, a plain number is
    // an opened ballista and c marks an unopened crate. The number is typeId plus one: the crate's
    // typeId 2 gives c3.
    for (const char* expected : {
             "Gold          1.00B (1000000000)",
             "Tutorial      12 MainTutorialFinished (main tutorial over)",
             "Last active   2027-01-05 10:00:00",
             // The wall left to right: slots 200 (level 9), 201 (5), 202 (2), 203 with the crate, 204, 205 (3), ...
             "    |   #9   #5   #2   c3    .   #3   #7  #11 |\n",
             // The merge row nearest the wall (z -5: slots 104..107), then 102, 100 (the ballista), 101, 103.
             "    |    .    .    .    . |\n    |    .    1    .    . |\n",
             "Prestige         0 of 5 claimed; Prestige1 0/1 hidden",
         })
        EXPECT_NE(output.find(expected), std::string::npos) << expected << "\n" << output;
    // The edited gold and tutorial step are still valid, so the drawing must not come with a list
    // of broken rules.
    EXPECT_EQ(output.find("Broken rules"), std::string::npos) << output;
}
