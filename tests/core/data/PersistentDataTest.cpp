/*
 * Pins down the saved game's starting values, its JSON text, and what the reader accepts or
 * refuses. SampleSave changes some members of a new save, and ToText must turn the result into
 * exactly the golden file's text. Parse goes the other way: it hands FromText a new save whose
 * values stand in for whatever the text leaves out. Both helpers build on the same fixed Now, so
 * the expected values do not depend on the clock. The refusal tests compare the whole error line,
 * with the file name and the path of the member at fault.
 */
#include "core/data/PersistentData.h"
#include "core/data/PersistentDataFile.h"

#include "DataTestSupport.h"
#include "engine/FileSystem.h"

#include <gtest/gtest.h>

using namespace orrivex::core::data;
using namespace orrivex::core::data::v2;
using orrivex::core::test::DataTestFile;
using orrivex::core::util::JsonDateTime;
using orrivex::engine::DateTime;
using orrivex::engine::FileSystem;

namespace {

// Ten o'clock rather than midnight, so that a member cut to the day, such as lastDailyLoginTime,
// can be told from one that keeps the time, such as spinResetTime.
const DateTime Now(2027, 1, 5, 10, 0, 0); // tests run with TZ=UTC

// The golden file holds the text of exactly this save, so a value changed here has to be changed
// there as well.
PersistentData SampleSave() {
    PersistentData save = PersistentData::NewSave(Now);
    save.persistentPlayerData.installVersion = 1023003;
    save.persistentPlayerData.tutorialState = TutorialState::MergeWeapons2;
    save.playerData.playerGold = 1234.5;
    // 0.1f has no exact binary form and reads 0.10000000149011612 once widened to double, so the
    // golden text also fixes how many digits a float member gets.
    save.playerData.speedBoostDuration = 0.1f;
    // Slot 100 is off the platform and slot 203 on it; the read-back test tells them apart through
    // IsOnPlatform.
    save.WeaponList.push_back(std::make_shared<WeaponInstance>(WeaponInstance{true, 100, 1, {}}));
    save.WeaponList.push_back(std::make_shared<WeaponInstance>(WeaponInstance{false, 203, 0, {}}));
    save.WeaponStoreList.push_back(std::make_shared<WeaponStoreInstance>(WeaponStoreInstance{3, 0}));
    save.WeaponStoreList.push_back(std::make_shared<WeaponStoreInstance>(WeaponStoreInstance{0, 1}));
    save.AchievementPersistentList.push_back(std::make_shared<AchievementPersistentData>(
        AchievementPersistentData{"MergeWeapons1", 4, AchievementState::Active}));
    return save;
}

// An empty result means the text was refused. The reason goes out only if the caller passes error,
// which is then overwritten on success too, so one string can serve several calls.
std::optional<PersistentData> Parse(const std::string& text, std::string* error = nullptr) {
    std::string why;
    auto data = PersistentDataFile::FromText(text, "persistentData.json", PersistentData::NewSave(Now), why);
    if (error) *error = why;
    return data;
}

} // namespace

TEST(PersistentData, AFreshSaveStartsAtTheBeginning) {
    const PersistentData save = PersistentData::NewSave(Now);
    const DateTime midnight(2027, 1, 5);
    EXPECT_EQ(save.analyticsData.firstLifetimePlayTime, JsonDateTime(Now));
    EXPECT_EQ(save.analyticsData.firstCurrentPrestigePlayTime, JsonDateTime(Now));
    EXPECT_EQ(save.analyticsData.lifetimeActiveDuration, 0);
    EXPECT_EQ(save.analyticsData.currentPrestigeActiveDuration, 0);
    EXPECT_EQ(save.analyticsData.watchedRewardedAdCount, 0);
    EXPECT_EQ(save.enemyData.enemyLevel, 1);
    EXPECT_EQ(save.enemyData.enemySubLevel, 1);
    EXPECT_EQ(save.enemyData.enemyIndex, 0);
    EXPECT_EQ(save.inventoryData.playerCrystal, 20);
    EXPECT_EQ(save.inventoryData.bonusSpinCount, 0);
    EXPECT_FALSE(save.inventoryData.dailySpinUsed);
    EXPECT_EQ(save.notificationData.inactiveId, 0);
    EXPECT_EQ(save.notificationData.offlineEarningsLimitId, 0);
    EXPECT_EQ(save.persistentPlayerData.tutorialState, TutorialState::Welcome1);
    EXPECT_EQ(save.persistentPlayerData.prestigeCount, 0);
    EXPECT_EQ(save.persistentPlayerData.lastOpenedVersion, 0);
    EXPECT_EQ(save.persistentPlayerData.installVersion, 0);
    EXPECT_FALSE(save.persistentPlayerData.prestigeTutorialShown);
    EXPECT_EQ(save.playerData.playerGold, 2000);
    EXPECT_EQ(save.playerData.playerLevel, 1);
    EXPECT_EQ(save.playerData.playerXp, 0);
    EXPECT_EQ(save.playerData.maxMergeLevel, 1);
    EXPECT_EQ(save.playerData.lastActiveTime, JsonDateTime(Now));
    EXPECT_EQ(save.playerData.weaponsDamageMultiplier, 1.0f);
    EXPECT_EQ(save.playerData.castleHealth, 12);
    EXPECT_EQ(save.playerData.speedBoostConsecutiveIndex, 0);
    // Ten years to the day before Now, so on a new save the first login lies far in the past while
    // the last login is today's midnight.
    EXPECT_EQ(save.timestampData.firstDailyLoginTime, JsonDateTime(DateTime(2017, 1, 5)));
    EXPECT_EQ(save.timestampData.lastDailyLoginTime, JsonDateTime(midnight));
    EXPECT_EQ(save.timestampData.spinResetTime, JsonDateTime(Now));
    EXPECT_EQ(save.timestampData.buyWeaponWithAdTime, JsonDateTime(Now));
    EXPECT_EQ(save.dailyGiftData.lastHardCurrencyRewardTime, JsonDateTime(DateTime(2017, 1, 5)));
    EXPECT_TRUE(save.WeaponList.empty());
    EXPECT_TRUE(save.WeaponStoreList.empty());
    EXPECT_TRUE(save.AchievementPersistentList.empty());
}

// Among the members checked here, the reset player record differs from a new save's only in
// castleHealth: 12 there, 0 here. A caller that resets the run has to set the health afterwards.
TEST(PersistentData, APrestigeRunAndWaveStartFresh) {
    const PrestigeInstancePlayerData run = PersistentData::ResetPlayerData(Now);
    EXPECT_EQ(run.playerGold, 2000);
    EXPECT_EQ(run.playerLevel, 1);
    EXPECT_EQ(run.maxMergeLevel, 1);
    EXPECT_EQ(run.weaponsDamageMultiplier, 1.0f);
    EXPECT_EQ(run.castleHealth, 0); // the prestige fills the castle itself
    EXPECT_EQ(run.lastActiveTime, JsonDateTime(Now));
    const EnemyInstance enemy = PersistentData::ResetEnemyData();
    EXPECT_EQ(enemy.enemyLevel, 1);
    EXPECT_EQ(enemy.enemySubLevel, 1);
    EXPECT_EQ(enemy.enemyIndex, 0);
}

// Whole strings are compared, so a reordered member or different spacing fails just as a wrong
// value does.
TEST(PersistentData, IsWrittenExactlyAsTheGoldenFileInMemberOrder) {
    auto golden = FileSystem::ReadText(DataTestFile("persistentData.golden.json"));
    ASSERT_TRUE(golden.has_value());
    EXPECT_EQ(PersistentDataFile::ToText(SampleSave()), *golden);
}

// Writing the parsed save out again covers members that have no check of their own: one the reader
// skipped would come back as the new save's default and change the text, wherever the sample
// differs from that default.
TEST(PersistentData, TheGoldenFileReadsBackToTheSameText) {
    auto golden = FileSystem::ReadText(DataTestFile("persistentData.golden.json"));
    ASSERT_TRUE(golden.has_value());
    auto save = Parse(*golden);
    ASSERT_TRUE(save.has_value());
    EXPECT_EQ(save->playerData.playerGold, 1234.5);
    EXPECT_EQ(save->persistentPlayerData.tutorialState, TutorialState::MergeWeapons2);
    // ASSERT rather than EXPECT, because the next lines index into the list and would read past
    // the end of a shorter one.
    ASSERT_EQ(save->WeaponList.size(), 2u);
    EXPECT_EQ(save->WeaponList[1]->slotId, 203);
    EXPECT_TRUE(save->WeaponList[1]->IsOnPlatform());
    EXPECT_FALSE(save->WeaponList[0]->IsOnPlatform());
    EXPECT_EQ(PersistentDataFile::ToText(*save), *golden);
}

// The search covers the whole text, so no member name or string value in the sample may contain
// this word either.
TEST(PersistentData, TheSceneObjectLinkIsNeverWritten) {
    EXPECT_EQ(PersistentDataFile::ToText(SampleSave()).find("model"), std::string::npos);
}

// Defaults are filled in member by member, not record by record: enemyData is present with only
// its level, so enemyLevel becomes 7 while enemySubLevel stays 1. timestampData is absent
// altogether and comes entirely from the new save.
TEST(PersistentData, MembersMissingFromAnOlderFileKeepTheDefaultsOfANewSave) {
    std::string error;
    auto save = Parse(R"({
        "enemyData": {"enemyLevel": 7},
        "inventoryData": {"bonusSpinCount": 0},
        "persistentPlayerData": {"prestigeCount": 0},
        "playerData": {"playerGold": 99.5, "castleHealth": 3},
        "WeaponList": [{"slotId": 101, "typeId": 2}]
    })",
                      &error);
    ASSERT_TRUE(save.has_value()) << error;
    EXPECT_EQ(save->enemyData.enemyLevel, 7);
    EXPECT_EQ(save->enemyData.enemySubLevel, 1);
    EXPECT_EQ(save->playerData.playerGold, 99.5);
    EXPECT_EQ(save->playerData.castleHealth, 3);
    EXPECT_EQ(save->playerData.playerLevel, 1);
    EXPECT_EQ(save->playerData.weaponsDamageMultiplier, 1.0f);
    EXPECT_EQ(save->inventoryData.playerCrystal, 20);
    EXPECT_EQ(save->timestampData.lastDailyLoginTime, JsonDateTime(DateTime(2027, 1, 5)));
    ASSERT_EQ(save->WeaponList.size(), 1u);
    // A new save has no weapons to lend a default, so the missing isCrateOpened must come out
    // false from the list entry itself.
    EXPECT_FALSE(save->WeaponList[0]->isCrateOpened);
}

// Unknown members are tried at three depths: inside a record (gems), beside the records
// (seasonPass) and inside a list entry (instanceId, model).
TEST(PersistentData, MembersItDoesNotKnowAreIgnored) {
    auto save = Parse(R"({
        "enemyData": {}, "persistentPlayerData": {}, "playerData": {},
        "inventoryData": {"playerCrystal": 55, "gems": 9},
        "seasonPass": {"tier": 3},
        "WeaponList": [{"slotId": 200, "typeId": 4, "instanceId": 17, "model": {}}]
    })");
    ASSERT_TRUE(save.has_value());
    EXPECT_EQ(save->inventoryData.playerCrystal, 55);
    EXPECT_EQ(save->WeaponList[0]->typeId, 4);
}

// List positions in the path count from zero, so the second weapon is WeaponList[1]. The text
// lacks the required records as well, yet the wrong type is what gets reported.
TEST(PersistentData, AFileWithAWronglyTypedMemberIsRefusedWithItsPath) {
    std::string error;
    EXPECT_FALSE(Parse(R"({"WeaponList": [{"slotId": 100}, {"slotId": "near the wall"}]})", &error));
    EXPECT_EQ(error, "persistentData.json: WeaponList[1].slotId must be an integer");
    EXPECT_FALSE(Parse("[]", &error));
    EXPECT_EQ(error, "persistentData.json: the saved game must be a JSON object");
}

// Readable JSON that holds no saved game once started a fresh game as if it were one.
TEST(PersistentData, AnObjectWithoutTheSavedGamesRecordsIsNoSavedGame) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Only the first record at fault is named: with all four absent or all four null, the message
    // speaks of enemyData alone. A null member counts as present but not as an object, hence the
    // different wording.
    const Case cases[] = {
        {"{}", "enemyData is missing"},
        {R"({"enemyData": null, "inventoryData": null, "persistentPlayerData": null, "playerData": null})",
         "enemyData is not an object"},
        {R"({"windowWidth": 800, "recentFiles": ["a.txt"], "theme": {"dark": true}})", "enemyData is missing"},
        {R"({"enemyData": {}, "inventoryData": {}, "persistentPlayerData": {}})", "playerData is missing"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Parse(c.text, &error)) << c.text;
        EXPECT_EQ(error, std::string("persistentData.json: is not a saved game (") + c.error + ")") << c.text;
    }
    // Four empty objects are enough to count as a saved game, since missing members inside them
    // are filled from the new save.
    EXPECT_TRUE(Parse(R"({"enemyData": {}, "inventoryData": {}, "persistentPlayerData": {}, "playerData": {}})"));
}
