/*
 * Checks that the loader takes the shipped balancing document and answers a bad one with a single
 * clear line. For the rule cases, ShippedDocument parses the shipped file, a case's change breaks
 * one thing in that tree, and Load turns it back into text for LoadText, whose message must match
 * exactly. The cases therefore rest on the shipped document being valid, and some expected
 * messages carry its list lengths and ids. The last two tests cover a file that is not there and
 * text that is not JSON.
 */
#include "core/data/JsonFields.h"
#include "core/data/StaticDataLoader.h"

#include "DataTestSupport.h"
#include "engine/FileSystem.h"

#include <gtest/gtest.h>

#include <functional>

using namespace orrivex::core::data;
using orrivex::core::test::ShippedDataFile;
using orrivex::core::test::TempFolder;
using orrivex::engine::FileSystem;

namespace {

Json ShippedDocument() {
    auto text = FileSystem::ReadText(ShippedDataFile());
    EXPECT_TRUE(text.has_value());
    return Json::parse(*text);
}

// Goes back through text so that a case is parsed and checked as a file's content would be. An
// empty result means the document loaded; the records themselves are dropped.
std::optional<std::string> Load(const Json& document) {
    StaticData data;
    return StaticDataLoader::LoadText(document.dump(), "data.json", data);
}

// One case: change edits the document in place, error is the complete line the loader must answer
// with, and what names the case when it fails.
struct BrokenDocument {
    const char* what;
    std::function<void(Json&)> change;
    const char* error;
};

// The pointer names list entries by index, as in /weapons/3/rateOfFire. A last member that does
// not exist is created rather than refused, so a misspelt path would leave the real value
// untouched.
void Set(Json& doc, const char* pointer, Json value) { doc[Json::json_pointer(pointer)] = std::move(value); }

} // namespace

TEST(StaticDataLoader, TheShippedDocumentLoads) {
    StaticData data;
    EXPECT_EQ(StaticDataLoader::LoadFile(ShippedDataFile(), data), std::nullopt);
    EXPECT_GE(data.weapons.size(), 50u);
}

// Several rules tie a record to its place: weapons[3] must have typeId 3, and weapons[5] level 6,
// one above its type id. Slot ids are split by range, merge slots from 0 to 199 and platform slots
// from 200 up, so the id alone tells the two kinds apart.
TEST(StaticDataLoader, EachBrokenRuleGivesOneClearLine) {
    // Several messages carry numbers from the shipped document. Its first spin segment weighs
    // 0.25, so raising that to 0.5 makes 1 - 0.25 + 0.5 = 1.25. Its platformSlotPerLevel has 11
    // entries, so the last is [10], and 9 is one more than its 8 platform slots. Its mergeSlots[2]
    // has id 102; copied to mergeSlots[5], the clash is reported at the later entry and names the
    // earlier one. A change to those lists can mean a change here.
    const BrokenDocument cases[] = {
        {"zero rate of fire", [](Json& d) { Set(d, "/weapons/3/rateOfFire", 0); },
         "data.json: weapons[3].rateOfFire must be > 0"},
        {"wrong member type", [](Json& d) { Set(d, "/weapons/2/rateOfFire", "fast"); },
         "data.json: weapons[2].rateOfFire must be a number"},
        {"type id out of place", [](Json& d) { Set(d, "/weapons/3/typeId", 4); },
         "data.json: weapons[3].typeId must be 3"},
        {"level not type id + 1", [](Json& d) { Set(d, "/weapons/5/level", 5); },
         "data.json: weapons[5].level must be 6"},
        {"too few weapons", [](Json& d) { d["weapons"].erase(d["weapons"].begin() + 48, d["weapons"].end()); },
         "data.json: weapons must have at least 49 entries (has 48)"},
        {"platform slot with a merge id", [](Json& d) { Set(d, "/platformSlots/2/instanceId", 150); },
         "data.json: platformSlots[2].instanceId must be >= 200"},
        {"merge slot with a platform id", [](Json& d) { Set(d, "/mergeSlots/4/instanceId", 250); },
         "data.json: mergeSlots[4].instanceId must be from 0 to 199"},
        {"slot id used twice", [](Json& d) { Set(d, "/mergeSlots/5/instanceId", d["mergeSlots"][2]["instanceId"]); },
         "data.json: mergeSlots[5].instanceId must be unique (102 is also mergeSlots[2].instanceId)"},
        {"tutorial merge slots missing", [](Json& d) { Set(d, "/mergeSlots/0/instanceId", 112); },
         "data.json: mergeSlots must start with the slots 100 and 101 (the tutorial uses them)"},
        {"tutorial platform slot locked", [](Json& d) { Set(d, "/platformSlots/1/level", 2); },
         "data.json: platformSlots[1].level must be <= 1 (the tutorial places a ballista there)"},
        {"more platform slots built than listed", [](Json& d) { d["miscData"]["platformSlotPerLevel"].back() = 9; },
         "data.json: miscData.platformSlotPerLevel[10] must be <= 8 (the number of platformSlots)"},
        {"no merge slot count", [](Json& d) { Set(d, "/miscData/mergeSlotPerLevel", Json::array()); },
         "data.json: miscData.mergeSlotPerLevel must not be empty"},
        {"three speed boosts",
         [](Json& d) {
             // A braced list of plain numbers becomes a JSON array, here one entry short of the
             // four the rule asks for.
             Set(d, "/miscData/speedBoostDurationPerItem", {60, 120, 180});
         },
         "data.json: miscData.speedBoostDurationPerItem must have at least 4 entries (has 3)"},
        {"no crate period", [](Json& d) { Set(d, "/miscData/crateSpawnPeriod", 0); },
         "data.json: miscData.crateSpawnPeriod must be > 0"},
        {"empty wave", [](Json& d) { Set(d, "/enemyData/packCount", 0); },
         "data.json: enemyData.packCount must be >= 1"},
        {"no prestige levels", [](Json& d) { Set(d, "/playerData/prestigeMinLevel", Json::array()); },
         "data.json: playerData.prestigeMinLevel must not be empty"},
        {"no prestige multipliers",
         [](Json& d) { Set(d, "/playerData/weaponsDamageMultiplierPerPrestige", Json::array()); },
         "data.json: playerData.weaponsDamageMultiplierPerPrestige must not be empty"},
        {"flat experience curve", [](Json& d) { Set(d, "/playerData/xpModifier", 1.0); },
         "data.json: playerData.xpModifier must be > 1"},
        {"castle without health", [](Json& d) { Set(d, "/playerData/baseCastleHealth", 0); },
         "data.json: playerData.baseCastleHealth must be > 0"},
        {"fourteen daily rewards", [](Json& d) { d["dailyRewards"].erase(14); },
         "data.json: dailyRewards must have at least 15 entries (has 14)"},
        {"unknown reward type", [](Json& d) { Set(d, "/dailyRewards/4/typeId", 7); },
         "data.json: dailyRewards[4].typeId must be from 0 to 3"},
        {"seven spin segments", [](Json& d) { d["spinRewards"].erase(7); },
         "data.json: spinRewards must have exactly 8 entries (has 7)"},
        {"spin weights off", [](Json& d) { Set(d, "/spinRewards/0/weight", 0.5); },
         "data.json: spinRewards weights must add up to 1 (they add up to 1.25)"},
        {"crystal packs out of order", [](Json& d) { Set(d, "/storeItems/0/productTypeId", 1); },
         "data.json: storeItems[0].productTypeId must be 0"},
        {"five crystal packs", [](Json& d) { d["storeItems"].erase(5); },
         "data.json: storeItems must have exactly 6 entries, one per crystal pack (has 5)"},
        {"achievement tier out of order", [](Json& d) { Set(d, "/achievements/3/index", 5); },
         "data.json: achievements[3].index must be 3"},
        {"achievement name twice", [](Json& d) { Set(d, "/achievements/6/name", "ReachWave1"); },
         "data.json: achievements[6].name must be unique (ReachWave1 appears twice)"},
        {"category split", [](Json& d) { Set(d, "/achievements/7/categoryName", "Prestige"); },
         "data.json: achievements[7] must follow the other tiers of Prestige"},
        {"not an object", [](Json& d) { d = Json::array(); }, "data.json: the document must be a JSON object"},
    };
    for (const BrokenDocument& c : cases) {
        // A fresh document for each case, because change edits it in place and one broken rule
        // would otherwise carry over into the next case.
        Json document = ShippedDocument();
        c.change(document);
        // A document that loads has no message, so "(loaded)" stands in for it and a rule that is
        // no longer enforced shows up as a plain mismatch.
        EXPECT_EQ(Load(document).value_or("(loaded)"), c.error) << c.what;
    }
}

TEST(StaticDataLoader, AMissingFileNamesItsPath) {
    // Nothing is written into the folder, so the data.json asked for below is not there.
    TempFolder folder;
    StaticData data;
    auto error = StaticDataLoader::LoadFile(folder / "data.json", data);
    ASSERT_TRUE(error.has_value());
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // test of the prefix. Whatever follows the path is left open.
    EXPECT_EQ(error->rfind("data.json: cannot be read from " + (folder / "data.json").string(), 0), 0u) << *error;
}

TEST(StaticDataLoader, MalformedJsonIsOneLineWithItsPosition) {
    StaticData data;
    // Three blank weapons put in beforehand let the last check tell untouched records from ones
    // that the failed load cleared or partly filled.
    data.weapons.resize(3);
    // The doubled comma after the 2 is the mistake. The check below stops at the word column, so
    // the exact column is not fixed.
    auto error = StaticDataLoader::LoadText("{\"weapons\": [1, 2,,]}", "data.json", data);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->rfind("data.json: is not valid JSON (parse error at line 1, column", 0), 0u) << *error;
    // Needs its own check, since the prefix says nothing about a line break further on in the
    // message.
    EXPECT_EQ(error->find('\n'), std::string::npos);
    EXPECT_EQ(data.weapons.size(), 3u); // a failed load leaves the records alone
}
