/*
 * Checks the conversion of old binary saves into the current PersistentData. Committed fixtures go
 * through Migrate and are compared, as text, with a fresh save to which the case's expected values
 * were applied. Other tests patch bytes of a fixture, cut it short, or write a small stream by
 * hand with OldStream to reach one particular error or warning. Since date-times in the old stream
 * can be local, results depend on the time zone in force while Migrate runs, and the tests about
 * zones set it first through ZoneGuard.
 */
#include "core/data/legacy/OldSaveMigration.h"

#include "core/data/DataTestSupport.h"
#include "core/data/PersistentDataFile.h"
#include "core/data/legacy/OldRecordReader.h"
#include "core/data/legacy/OldSaveFixtures.h"
#include "engine/nrbf/RecordWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <vector>

using namespace orrivex;
using namespace orrivex::core::data::v2;
using engine::DateTime;
using engine::DateTimeKind;
using orrivex::core::data::TutorialState;
using orrivex::core::data::legacy::OldSaveMigration;
using orrivex::core::util::JsonDateTime;
namespace nrbf = engine::nrbf;

namespace {

// Tests run with TZ=UTC, so the old local date-times are also UTC here.
const DateTime Now(2027, 1, 5, 10, 0, 0);

// The kind passed here decides whether the zone in force takes part when the time is counted, so
// Local and Utc with the same numbers are equal only where the zone has no offset.
JsonDateTime Local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return JsonDateTime(DateTime(y, mo, d, h, mi, s, DateTimeKind::Local));
}
JsonDateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return JsonDateTime(DateTime(y, mo, d, h, mi, s, DateTimeKind::Utc));
}

std::shared_ptr<WeaponInstance> Weapon(int slotId, int typeId, bool opened) {
    auto w = std::make_shared<WeaponInstance>();
    w->isCrateOpened = opened;
    w->slotId = slotId;
    w->typeId = typeId;
    return w;
}

// The parameters run opposite to the record's members, which start with the count: Bought(1, 3)
// means three of type 1 and builds {3, 1}.
std::shared_ptr<WeaponStoreInstance> Bought(int typeId, int count) {
    return std::make_shared<WeaponStoreInstance>(WeaponStoreInstance{count, typeId});
}

// Each call migrates onto its own new save, so nothing carries over between cases. Members the
// stream doesn't supply keep what NewSave(Now) gave them, and the file name passed here is the
// prefix the tests look for in errors and warnings.
OldSaveMigration::Outcome Migrate(const std::string& bytes) {
    return OldSaveMigration::Migrate(bytes, PersistentData::NewSave(Now), "gameData.json");
}

// What the first start of the old release had saved: the values every fixture below starts from.
void FirstStartOfTheOldRelease(PersistentData& s) {
    s.analyticsData.currentPrestigeActiveDuration = 42.5f;
    s.analyticsData.lifetimeActiveDuration = 42.5f;
    s.analyticsData.firstCurrentPrestigePlayTime = Local(2021, 5, 1, 12);
    s.analyticsData.firstLifetimePlayTime = Local(2021, 5, 1, 12);
    s.persistentPlayerData.lastOpenedVersion = 1010002;
    s.persistentPlayerData.installVersion = 1010002;
    s.playerData.lastActiveTime = Local(2021, 5, 1, 12, 0, 42);
    // Every fixture's expectation sets 6 here. The test for non-finite numbers gets 6 as well,
    // from a stream that has no castleHealth member at all.
    s.playerData.castleHealth = 6;
    s.timestampData.buyWeaponWithAdTime = Local(2021, 5, 1, 12);
    s.timestampData.firstDailyLoginTime = Local(2011, 5, 1);
    // The test of date-time kinds finds this member in fresh.bin by its eight encoded bytes and
    // needs exactly one match. Another date-time in that fixture with the same local midnight
    // would break it.
    s.timestampData.lastDailyLoginTime = Local(2021, 5, 1);
    s.timestampData.spinResetTime = Local(2021, 5, 1, 12);
}

struct FixtureCase {
    const char* file;
    // Needs to set only what differs from NewSave(Now); a member left alone is thereby expected to
    // keep the fresh value.
    std::function<void(PersistentData&)> expect; // applied to a fresh save
    // The order matters and so does the number of entries. In odd.bin the nulls of both
    // dictionaries are reported before the repeated entries of either. The index in a null warning
    // counts pairs from zero and isn't the key: WeaponsDict[3] is the fourth pair, whose key is
    // 11.
    std::vector<std::string> warnings;           // a part of each warning, in order
};

const std::vector<FixtureCase>& FixtureCases() {
    // Built once, on the first call, so the reference returned stays valid for the rest of the
    // run.
    static const std::vector<FixtureCase> cases = {
        {"fresh.bin", FirstStartOfTheOldRelease, {}},
        {"emptied.bin",
         [](PersistentData& s) {
             FirstStartOfTheOldRelease(s);
             s.persistentPlayerData.tutorialState = TutorialState::TapExplanation;
         },
         {}},
        {"midgame.bin",
         [](PersistentData& s) {
             s.analyticsData.currentPrestigeActiveDuration = 86400.25f;
             s.analyticsData.lifetimeActiveDuration = 86400.25f;
             s.analyticsData.firstCurrentPrestigePlayTime = Local(2021, 6, 20, 9, 15);
             s.analyticsData.firstLifetimePlayTime = Local(2021, 6, 20, 9, 15);
             // Braced values fill the record in the order its members are declared. Swapping two
             // int members in the struct would still compile but would change what this line
             // expects.
             s.enemyData = {2, 23, 4};
             s.inventoryData = {2, true, 145};
             s.notificationData = {17, 18};
             auto& life = s.persistentPlayerData;
             life.lifetimeMaxWave = 23;
             life.lifetimeMaxWeaponLevel = 5;
             life.tutorialState = TutorialState::MainTutorialFinished;
             life.damageTakenTutorialShown = true;
             life.lastOpenedVersion = 1015004;
             life.installVersion = 1012000;
             s.playerData.lastActiveTime = Local(2021, 7, 14, 22, 30, 5);
             s.playerData.maxMergeLevel = 5;
             s.playerData.playerGold = 183456.75;
             s.playerData.playerLevel = 9;
             s.playerData.playerXp = 340;
             s.playerData.speedBoostDuration = 95.5f;
             s.playerData.castleHealth = 6;
             s.timestampData.buyWeaponWithAdTime = Local(2021, 7, 14, 22, 40);
             s.timestampData.firstDailyLoginTime = Local(2021, 7, 10);
             s.timestampData.lastDailyLoginTime = Local(2021, 7, 14);
             s.timestampData.spinResetTime = Local(2021, 7, 15, 22);
             // In the dictionary's order; the last one is still an unopened crate.
             s.WeaponList = {Weapon(100, 0, true), Weapon(200, 3, true), Weapon(101, 2, true),
                             Weapon(201, 3, true), Weapon(103, 1, true), Weapon(105, 0, false)};
             const std::array<int, 8> bought = {12, 5, 2, 1, 0, 0, 0, 0};
             // Types with a count of zero are expected as entries too: the eight counts give eight
             // entries, the last four with nothing bought.
             for (int t = 0; t < 8; ++t) s.WeaponStoreList.push_back(Bought(t, bought[t]));
         },
         {}},
        {"lategame.bin",
         [](PersistentData& s) {
             s.analyticsData.currentPrestigeActiveDuration = 123456.5f;
             s.analyticsData.lifetimeActiveDuration = 3.25e7f;
             s.analyticsData.firstCurrentPrestigePlayTime = Local(2022, 11, 2, 18);
             s.analyticsData.firstLifetimePlayTime = Local(2021, 1, 3, 8);
             s.enemyData = {0, 160, 10};
             s.inventoryData = {7, false, 98765};
             s.notificationData = {1201, 1202};
             // All nine members are given by position, so a member added or moved in the struct
             // has to be matched here and in the newer.bin case.
             s.persistentPlayerData = {412, 44, 4, TutorialState::Prestige2, true, true, true, 1018003, 1010000};
             s.playerData.lastActiveTime = Local(2022, 12, 24, 23, 59, 59);
             s.playerData.maxMergeLevel = 41;
             s.playerData.playerGold = 1.2345678901234567e18;
             s.playerData.playerLevel = 87;
             s.playerData.playerXp = 123456;
             s.playerData.speedBoostDuration = 3600;
             s.playerData.weaponsDamageMultiplier = 3.5f;
             s.playerData.castleHealth = 6;
             s.timestampData.buyWeaponWithAdTime = Local(2022, 12, 24, 23);
             s.timestampData.firstDailyLoginTime = Local(2022, 12, 1);
             s.timestampData.lastDailyLoginTime = Local(2022, 12, 24);
             s.timestampData.spinResetTime = Local(2022, 12, 25, 20);
             // Slots 200 to 207 with the types 40, 39, 38, 40, 39, 38, 40, 39: several slots may
             // hold the same type.
             for (int i = 0; i < 8; ++i) s.WeaponList.push_back(Weapon(200 + i, 40 - i % 3, true));
             // Slots 100 to 111, whose types run from 30 to 36 and then start again at 30. The
             // crates for i = 4 and i = 9, in slots 104 and 109, are still closed.
             for (int i = 0; i < 12; ++i) s.WeaponList.push_back(Weapon(100 + i, 30 + i % 7, i % 5 != 4));
             // Every fourth type has a large count and the others have 0, 1 or 2: types 0 to 5
             // give 100, 1, 2, 0, 96, 2.
             for (int t = 0; t < 60; ++t) s.WeaponStoreList.push_back(Bought(t, t % 4 == 0 ? 100 - t : t % 3));
         },
         {}},
        {"odd.bin",
         [](PersistentData& s) {
             s.analyticsData.currentPrestigeActiveDuration = -1.5f;
             s.analyticsData.lifetimeActiveDuration = std::numeric_limits<float>::max();
             s.analyticsData.firstCurrentPrestigePlayTime =
                 JsonDateTime(DateTime(2023, 3, 26, 1, 30, 0, DateTimeKind::Unspecified));
             s.analyticsData.firstLifetimePlayTime = Utc(2020, 2, 29, 23);
             s.enemyData = {-7, std::numeric_limits<int>::max(), 0};
             s.inventoryData = {std::numeric_limits<int>::min(), false, -3};
             // notificationData was null: it keeps the fresh save's identifiers.
             s.persistentPlayerData.tutorialState = TutorialState(99);
             s.persistentPlayerData.lastOpenedVersion = std::numeric_limits<int>::max();
             s.persistentPlayerData.installVersion = -1;
             // Zero ticks is the earliest date-time there is, and spinResetTime below takes the
             // latest. The test of extreme date-times reads these two members of this fixture
             // again in several zones.
             s.playerData.lastActiveTime = JsonDateTime(DateTime(0, DateTimeKind::Local));
             s.playerData.maxMergeLevel = 0;
             s.playerData.playerGold = -0.0;
             s.playerData.playerLevel = 0;
             s.playerData.playerXp = -1;
             s.playerData.speedBoostDuration = std::numeric_limits<float>::denorm_min();
             s.playerData.weaponsDamageMultiplier = 0;
             s.playerData.castleHealth = 6;
             s.timestampData.buyWeaponWithAdTime = Utc(2024, 6, 30, 12);
             s.timestampData.firstDailyLoginTime =
                 JsonDateTime(DateTime(2024, 1, 15, 0, 0, 0, DateTimeKind::Unspecified));
             s.timestampData.lastDailyLoginTime = Local(2024, 7, 1);
             s.timestampData.spinResetTime = JsonDateTime(DateTime(DateTime::MaxTicks, DateTimeKind::Local));
             // Keys 5, 7 (in the place key 3 left), 9 (the same record as 7), 11 (null), -2.
             s.WeaponList = {Weapon(102, 4, true), Weapon(203, 8, false), Weapon(100, 0, true)};
             // Keys 1, 0, 2 (null), 3 (the same record as 1).
             s.WeaponStoreList = {Bought(1, 3), Bought(0, 0)};
         },
         {"notificationData is missing", "WeaponsDict[3] is null", "WeaponsStoreDict[2] is null",
          "WeaponsDict lists a second entry for slot 203",
          "WeaponsStoreDict lists a second entry for ballista type 1"}},
        // An earlier build: members in another order, some as auto-properties, the tutorial step a
        // plain integer, and members it never had (they keep the new save's values).
        {"older.bin",
         [](PersistentData& s) {
             s.analyticsData.currentPrestigeActiveDuration = 7200.5f;
             s.analyticsData.lifetimeActiveDuration = 7200.5f;
             s.analyticsData.firstCurrentPrestigePlayTime = Local(2021, 3, 4, 5, 6, 7);
             s.analyticsData.firstLifetimePlayTime = Local(2021, 3, 4, 5, 6, 7);
             s.enemyData = {1, 12, 3};
             s.inventoryData = {1, true, 77};
             auto& life = s.persistentPlayerData;
             life.lifetimeMaxWave = 12;
             life.lifetimeMaxWeaponLevel = 4;
             life.tutorialState = TutorialState::MainTutorialFinished;
             // No line sets installVersion in this case, so the expectation is the new save's own
             // value and not a copy of lastOpenedVersion.
             life.lastOpenedVersion = 1010002;
             s.playerData.lastActiveTime = Local(2021, 3, 5, 20);
             s.playerData.maxMergeLevel = 4;
             s.playerData.playerGold = 5432.5;
             s.playerData.playerLevel = 5;
             s.playerData.playerXp = 120;
             s.playerData.castleHealth = 6;
             s.timestampData.buyWeaponWithAdTime = Local(2021, 3, 5, 19);
             s.timestampData.firstDailyLoginTime = Local(2021, 3, 4);
             s.timestampData.lastDailyLoginTime = Local(2021, 3, 5);
             s.timestampData.spinResetTime = Local(2021, 3, 6, 19);
             s.WeaponList = {Weapon(200, 3, true), Weapon(101, 2, false)};
             for (int t = 0; t < 4; ++t) s.WeaponStoreList.push_back(Bought(t, 4 - t));
         },
         {"notificationData is missing"}},
        // A later build under another library name: members of every kind this game does not know,
        // records shared by reference, a base class, long and astral-plane texts.
        {"newer.bin",
         [](PersistentData& s) {
             s.analyticsData.currentPrestigeActiveDuration = 5000.75f;
             s.analyticsData.lifetimeActiveDuration = 250000.5f;
             s.analyticsData.firstCurrentPrestigePlayTime = Local(2023, 8, 1, 10);
             s.analyticsData.firstLifetimePlayTime = Local(2022, 2, 2, 2, 2, 2);
             s.enemyData = {3, 88, 9};
             s.inventoryData = {4, false, 4321};
             s.notificationData = {31, 32};
             s.persistentPlayerData = {260, 30, 2, TutorialState::Finished, true, true, true, 2004001, 1012000};
             s.playerData.lastActiveTime = Local(2023, 9, 30, 21, 45);
             s.playerData.maxMergeLevel = 28;
             s.playerData.playerGold = 9.87654321e15;
             s.playerData.playerLevel = 61;
             s.playerData.playerXp = 5555;
             s.playerData.speedBoostDuration = 600;
             s.playerData.weaponsDamageMultiplier = 2.25f;
             s.playerData.castleHealth = 6;
             s.timestampData.buyWeaponWithAdTime = Local(2023, 9, 30, 21);
             s.timestampData.firstDailyLoginTime = Local(2023, 9, 1);
             s.timestampData.lastDailyLoginTime = Local(2023, 9, 30);
             s.timestampData.spinResetTime = Local(2023, 10, 1, 21);
             for (int i = 0; i < 4; ++i) s.WeaponList.push_back(Weapon(200 + i, 25 + i, true));
             s.WeaponList.push_back(Weapon(103, 20, false));
             for (int t = 0; t < 30; ++t) s.WeaponStoreList.push_back(Bought(t, 30 - t));
         },
         {}},
    };
    return cases;
}

} // namespace

// Runs each fixture through the whole path: migrate, compare, write as text, load that text and
// write it again. Both texts must be equal, so a value that the writer can produce but the loader
// can't take back fails here, before a player's first restart would show it.
TEST(OldSaveMigrationTest, EachOldSaveBecomesTheExpectedSavedGame) {
    for (const FixtureCase& c : FixtureCases()) {
        SCOPED_TRACE(c.file);
        const std::string bytes = orrivex::core::test::OldSaveFixture(c.file);
        ASSERT_FALSE(bytes.empty()) << "the fixture is missing";
        const auto outcome = Migrate(bytes);
        ASSERT_TRUE(outcome.data) << outcome.error;

        // Must start from the same Now as Migrate does, or members that depend on the current time
        // could differ although the migration did nothing wrong.
        PersistentData expected = PersistentData::NewSave(Now);
        c.expect(expected);
        // The whole saved game as it would be written, so a difference shows with its member.
        EXPECT_EQ(PersistentDataFile::ToText(*outcome.data), PersistentDataFile::ToText(expected));
        EXPECT_TRUE(outcome.data->AchievementPersistentList.empty());
        // The first save must load again at the next start, extremes included.
        std::string error;
        const auto reloaded = PersistentDataFile::FromText(PersistentDataFile::ToText(*outcome.data),
                                                           "persistentData.json", expected, error);
        ASSERT_TRUE(reloaded) << error;
        EXPECT_EQ(PersistentDataFile::ToText(*reloaded), PersistentDataFile::ToText(*outcome.data));

        // Asserted because the loop below indexes outcome.warnings with the expected count; a
        // shorter list would be read past its end.
        ASSERT_EQ(outcome.warnings.size(), c.warnings.size());
        for (size_t i = 0; i < c.warnings.size(); ++i) {
            EXPECT_NE(outcome.warnings[i].find(c.warnings[i]), std::string::npos) << outcome.warnings[i];
            // rfind with position 0 can match only at the very start, so a result of 0 means
            // "begins with" and the rest of the text isn't searched.
            EXPECT_EQ(outcome.warnings[i].rfind("gameData.json: ", 0), 0u) << outcome.warnings[i];
        }
    }
}

// The stream keeps a date-time's kind in its top two bits; a local or unspecified one is counted
// through the device's zone, a UTC one as it is.
TEST(OldSaveMigrationTest, DateTimeKindsDecideHowTheTimeIsCounted) {
    // Has to exist before the first Migrate call, and stays in force until the test ends.
    orrivex::core::test::ZoneGuard zone("America/New_York"); // four hours behind UTC in May
    const std::string original = orrivex::core::test::OldSaveFixture("fresh.bin");
    // Ticks of the plain clock reading, without kind bits. EncodedDateTime adds those, so one
    // number serves all four cases.
    const int64_t midnight = DateTime(2021, 5, 1, 0, 0, 0, DateTimeKind::Unspecified).Ticks();
    const std::string stored = orrivex::core::test::EncodedDateTime(midnight, 2); // lastDailyLoginTime, local
    const size_t at = original.find(stored);
    ASSERT_NE(at, std::string::npos);
    // A second match would leave it open which member gets patched, and the test could then change
    // one date-time and check another.
    ASSERT_EQ(original.find(stored, at + 1), std::string::npos);

    struct Case {
        unsigned kindBits;
        JsonDateTime expected;
    };
    // Kind bits 0, 2 and 3 all read midnight as New York time, which is 04:00 UTC; only kind 1
    // keeps 00:00. The case with bits 2 writes back the bytes that were already there, so it also
    // shows that patching by itself changes nothing.
    for (const Case c : {Case{0, Utc(2021, 5, 1, 4)}, Case{1, Utc(2021, 5, 1)}, Case{2, Utc(2021, 5, 1, 4)},
                         Case{3, Utc(2021, 5, 1, 4)}}) {
        SCOPED_TRACE(c.kindBits);
        std::string bytes = original;
        // Replaces eight bytes with eight, so everything behind them keeps its place in the
        // stream.
        bytes.replace(at, 8, orrivex::core::test::EncodedDateTime(midnight, c.kindBits));
        const auto outcome = Migrate(bytes);
        ASSERT_TRUE(outcome.data) << outcome.error;
        EXPECT_EQ(outcome.data->timestampData.lastDailyLoginTime.value, c.expected.value);
    }
}

// The first and last representable date-times, local, must convert in any zone without wrapping.
TEST(OldSaveMigrationTest, ExtremeDateTimesConvertInZonesOnBothSidesOfUtc) {
    // Los Angeles lies behind UTC, Kiritimati fourteen hours ahead and Kolkata at an offset that
    // isn't a whole number of hours. Moving the earliest time back or the latest time forward
    // would leave the representable range.
    for (const char* name : {"UTC", "America/Los_Angeles", "Pacific/Kiritimati", "Asia/Kolkata"}) {
        SCOPED_TRACE(name);
        orrivex::core::test::ZoneGuard zone(name);
        const auto outcome = Migrate(orrivex::core::test::OldSaveFixture("odd.bin"));
        ASSERT_TRUE(outcome.data) << outcome.error;
        const int64_t earliest = outcome.data->playerData.lastActiveTime.value;
        const int64_t latest = outcome.data->timestampData.spinResetTime.value;
        // The saved value counts from the file-time epoch and not from year 1, so the limits move
        // down by that epoch: the earliest is -FileTimeEpochTicks and the latest is this.
        const int64_t utcMax = DateTime::MaxTicks - DateTime::FileTimeEpochTicks;
        // One day of tolerance covers any zone's offset, while a wrapped value would be off by far
        // more. Subtracting the negative epoch adds it, so the result is the distance from the
        // earliest time.
        EXPECT_LE(std::abs(earliest - -DateTime::FileTimeEpochTicks), engine::TimeSpan::TicksPerDay);
        EXPECT_LE(std::abs(latest - utcMax), engine::TimeSpan::TicksPerDay);
        EXPECT_LT(earliest, latest);
    }
}

namespace {

// A hand-written old save: a root PersistentData with one member, and whatever `value` writes for it.
struct OldStream {
    nrbf::RecordWriter w;
    // These two identifiers are taken in every stream, so the records that a test writes itself
    // start at 3.
    static constexpr int32_t Root = 1, Library = 2;

    // Writes the records in the order the format needs: header, library, root class, the member's
    // value, end. The class record only declares the member, so `value` must write exactly one
    // value that fits the declaration. Take hands over the bytes at the end, which is why each
    // stream here builds just once.
    std::string Build(const nrbf::RecordWriter::Member& member, const std::function<void(nrbf::RecordWriter&)>& value) {
        w.Header(Root);
        w.Library(Library, "Brackenly, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
        const std::array members = {member};
        w.Class(Root, "orrivex.data.PersistentData", members, Library);
        value(w);
        w.MessageEnd();
        return w.Take();
    }
};

using Member = nrbf::RecordWriter::Member;
using nrbf::BinaryType;
using nrbf::PrimitiveType;

// A member that holds a record is declared with its class name and library identifier; the
// primitive kind has no meaning for it and stays None.
Member RecordMember(std::string_view name, std::string_view type) {
    return {name, BinaryType::Class, PrimitiveType::None, type, OldStream::Library};
}

// playerData holding one member of the given declaration and value.
std::function<void(nrbf::RecordWriter&)> PlayerDataWith(Member member, std::function<void(nrbf::RecordWriter&)> value) {
    // Captures copies, because the function returned runs later, inside Build, when the parameters
    // no longer exist.
    return [member, value](nrbf::RecordWriter& w) {
        const std::array members = {member};
        // The playerData record takes identifier 3, so a text written as its member needs another
        // one, such as the 4 in the "gold as text" case.
        w.Class(3, "orrivex.data.PrestigeInstancePlayerData", members, OldStream::Library);
        value(w);
    };
}

} // namespace

// A value of the wrong kind or out of range gives no save at all, unlike a null record or a number
// that isn't finite, which cost only a warning.
TEST(OldSaveMigrationTest, AMemberOfTheWrongKindStopsTheMigrationWithItsPlace) {
    const Member playerData = RecordMember("playerData", "orrivex.data.PrestigeInstancePlayerData");
    struct Case {
        const char* what;
        Member member;
        std::function<void(nrbf::RecordWriter&)> value;
        const char* error;
    };
    // The numbers lie just outside what the target can hold: 1 << 40 is 1099511627776, a valid
    // Int64 but past the int limit of 2147483647, and 1e300 is a finite double far above the
    // largest float, about 3.4e38. The dictionary case also fixes the name in the message: the
    // backing field of an auto-property is reported as plain WeaponsDict.
    const std::vector<Case> cases = {
        {"gold as text", playerData,
         PlayerDataWith({"playerGold", BinaryType::String}, [](auto& w) { w.String(4, "lots"); }),
         "gameData.json: playerData.playerGold must be a number, not a String"},
        {"a level past the int range", playerData,
         PlayerDataWith({"playerLevel", BinaryType::Primitive, PrimitiveType::Int64},
                        [](auto& w) { w.Raw(int64_t(1) << 40); }),
         "gameData.json: playerData.playerLevel must be an integer from -2147483648 to 2147483647, not an Int64"},
        {"a boxed number where a date-time belongs", playerData,
         PlayerDataWith({"lastActiveTime", BinaryType::Object}, [](auto& w) { w.Boxed(int32_t(5)); }),
         "gameData.json: playerData.lastActiveTime must be a date-time, not an Int32"},
        {"a record that is text",
         {"enemyData", BinaryType::String},
         [](auto& w) { w.String(3, "wave 9"); },
         "gameData.json: enemyData must be an object, not a String"},
        {"an auto-property's dictionary that is a number",
         {"<WeaponsDict>k__BackingField", BinaryType::Object},
         [](auto& w) { w.Boxed(int32_t(7)); },
         "gameData.json: WeaponsDict must be an object, not an Int32"},
        {"gold too large for a float field", playerData,
         PlayerDataWith({"speedBoostDuration", BinaryType::Primitive, PrimitiveType::Double},
                        [](auto& w) { w.Raw(1e300); }),
         "gameData.json: playerData.speedBoostDuration must be a number within the float range"},
        {"a root without one member of a save",
         {"somethingElse", BinaryType::String},
         [](auto& w) { w.String(3, "x"); },
         "gameData.json: the stream does not hold a saved game"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new OldStream for each case, so its writer starts without records from the case
        // before.
        const auto outcome = Migrate(OldStream().Build(c.member, c.value));
        EXPECT_FALSE(outcome.data);
        // Only the beginning has to match, so a message may go on after the text listed in the
        // case.
        EXPECT_EQ(outcome.error.rfind(c.error, 0), 0u) << outcome.error;
    }
}

// The double is well-formed in the stream, so the save is kept and only this member falls back to
// its starting value.
TEST(OldSaveMigrationTest, NonFiniteNumbersKeepTheFreshValueWithAWarning) {
    const Member playerData = RecordMember("playerData", "orrivex.data.PrestigeInstancePlayerData");
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(bad);
        const auto outcome = Migrate(
            OldStream().Build(playerData, PlayerDataWith({"playerGold", BinaryType::Primitive, PrimitiveType::Double},
                                                         [bad](auto& w) { w.Raw(bad); })));
        ASSERT_TRUE(outcome.data) << outcome.error;
        EXPECT_EQ(outcome.data->playerData.playerGold, PersistentData::StartingGold);
        EXPECT_EQ(outcome.data->playerData.castleHealth, 6);
        // Searches the whole list, since this stream lacks most records of a save and missing ones
        // can add warnings of their own.
        EXPECT_TRUE(std::any_of(outcome.warnings.begin(), outcome.warnings.end(), [](const std::string& w) {
            return w.find("playerData.playerGold is not a finite number") != std::string::npos;
        }));
    }
}

// Damaged files of every kind: each must end in an error that names the file, never in a crash, a
// hang or a half-read save.
TEST(OldSaveMigrationTest, EveryTruncationOfAnOldSaveIsRefused) {
    const std::string bytes = orrivex::core::test::OldSaveFixture("midgame.bin");
    ASSERT_FALSE(bytes.empty());
    // Goes from the empty file up to one byte short of the full save. The last step matters: even
    // when only the final byte is gone, the data must not count as complete.
    for (size_t length = 0; length < bytes.size(); ++length) {
        const auto outcome = Migrate(bytes.substr(0, length));
        // ASSERT ends the test at the first bad length, which the message names, instead of
        // reporting thousands of them.
        ASSERT_FALSE(outcome.data) << "a prefix of " << length << " bytes was taken for a save";
        ASSERT_EQ(outcome.error.rfind("gameData.json: ", 0), 0u) << outcome.error;
    }
}

TEST(OldSaveMigrationTest, ChangedBytesGiveASaveOrOneErrorNeverACrash) {
    const std::string bytes = orrivex::core::test::OldSaveFixture("midgame.bin");
    ASSERT_FALSE(bytes.empty());
    int refused = 0;
    // Every byte of the stream's header and class layouts, then a sample of the rest; the fuzz
    // target goes much further.
    for (size_t at = 0; at < bytes.size(); at += at < 1024 ? 1 : 5) {
        std::string changed = bytes;
        // Inverting all eight bits guarantees that the byte differs from the original whatever it
        // was: 0x00 becomes 0xFF and 0x0F becomes 0xF0.
        changed[at] = char(~uint8_t(changed[at]));
        const auto outcome = Migrate(changed);
        // Exactly one of the two must hold: a save with an empty error, or no save and an error
        // text. Both together fail, and so does neither.
        ASSERT_NE(bool(outcome.data), !outcome.error.empty()) << "byte " << at;
        refused += !outcome.data;
    }
    // A changed byte inside a plain value can still give a readable save, so no exact number is
    // expected. At least one refusal shows that damage is noticed at all.
    EXPECT_GT(refused, 0);
}

// A file that lists one ballista under a hundred thousand keys: read in one pass, kept once, and
// warned about a bounded number of times.
TEST(OldSaveMigrationTest, AHugeDictionaryOfRepeatsIsReadOnceAndWarnedAboutBriefly) {
    constexpr int32_t Entries = 100000;
    // Identifiers must be unique within a stream. The later pairs use TheWeapon + i, so they run
    // from 7 to 100005 and stay clear of these four.
    constexpr int32_t Dictionary = 3, Pairs = 4, FirstPair = 5, TheWeapon = 6;
    OldStream stream;
    const std::string bytes =
        stream.Build({"<WeaponsDict>k__BackingField", BinaryType::SystemClass, PrimitiveType::None, "Dictionary"},
                     [&](nrbf::RecordWriter& w) {
                         // A serialised dictionary keeps its entries in one array of pairs, so
                         // that array is the only member this stream needs to give.
                         const std::array dictionary = {Member{"KeyValuePairs", BinaryType::Object}};
                         w.SystemClass(Dictionary, "Dictionary", dictionary);
                         // Announces 100000 elements, and exactly that many have to follow: the
                         // first is written out in full below and the loop adds the other 99999.
                         w.ArraySingleObject(Pairs, Entries);
                         const std::array pair = {Member{"key", BinaryType::Primitive, PrimitiveType::Int32},
                                                  RecordMember("value", "orrivex.data.WeaponInstance")};
                         const std::array weapon = {Member{"slotId", BinaryType::Primitive, PrimitiveType::Int32}};
                         // The first pair carries its complete layout, then its key 0, then the
                         // weapon itself as the value, with slot 100. Later pairs refer back to
                         // both records, so these must come first.
                         w.SystemClass(FirstPair, "KeyValuePair", pair);
                         w.Raw(int32_t(0));
                         w.Class(TheWeapon, "orrivex.data.WeaponInstance", weapon, OldStream::Library);
                         w.Raw(int32_t(100));
                         for (int32_t i = 1; i < Entries; ++i) {
                             // Reuses the layout of the first pair, so only the key and the value
                             // follow. The value is a reference to the one weapon, which makes
                             // each of these pairs a repeat of slot 100.
                             w.ClassWithId(TheWeapon + i, FirstPair);
                             w.Raw(i);
                             w.Reference(TheWeapon);
                         }
                     });
    const auto outcome = Migrate(bytes);
    ASSERT_TRUE(outcome.data) << outcome.error;
    ASSERT_EQ(outcome.data->WeaponList.size(), 1u);
    EXPECT_EQ(outcome.data->WeaponList[0]->slotId, 100);
    // The reader stops listing warnings at its limit and the one extra entry is the closing
    // summary, so the list stays short however many repeats the file has.
    ASSERT_EQ(outcome.warnings.size(), orrivex::core::data::legacy::OldRecordReader::MaxWarnings + 1);
    EXPECT_NE(outcome.warnings.back().find("more warnings like these"), std::string::npos);
}
