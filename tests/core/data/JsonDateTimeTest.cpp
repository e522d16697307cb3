/*
 * Checks a time value that stores one UTC count but presents itself as local time. A local
 * DateTime goes in through the current zone and comes back out through whichever zone is current
 * when it is read. Differences, year steps and text are worked out on the local time, not on the
 * count. Tests that convert hold a ZoneGuard first, because the expected numbers depend on the
 * zone.
 */
#include "core/data/JsonDateTime.h"

#include "core/data/RecordJson.h"
#include "DataTestSupport.h"

#include <gtest/gtest.h>

using orrivex::core::test::ZoneGuard;
using orrivex::core::util::JsonDateTime;
using orrivex::engine::DateTime;
using orrivex::engine::DateTimeKind;

namespace {
// 2027-01-05 09:00 UTC and 2027-07-05 08:00 UTC as file-time counts.
constexpr int64_t WinterNineUtc = 134'436'132'000'000'000LL;
constexpr int64_t SummerEightUtc = 134'592'480'000'000'000LL;
} // namespace

TEST(JsonDateTime, StoresALocalTimeAsItsUtcCountInWinterAndSummer) {
    ZoneGuard zone("Europe/Berlin");
    EXPECT_EQ(JsonDateTime(DateTime(2027, 1, 5, 10, 0, 0)).value, WinterNineUtc);  // CET, UTC+1
    EXPECT_EQ(JsonDateTime(DateTime(2027, 7, 5, 10, 0, 0)).value, SummerEightUtc); // CEST, UTC+2
    // A Kind of Utc skips the zone shift, so 08:00 UTC and 10:00 in Berlin give the same count.
    EXPECT_EQ(JsonDateTime(DateTime(2027, 7, 5, 8, 0, 0, DateTimeKind::Utc)).value, SummerEightUtc);
}

TEST(JsonDateTime, ReadsBackAsTheLocalTimeOfTheCurrentZone) {
    ZoneGuard berlin("Europe/Berlin");
    EXPECT_EQ(JsonDateTime(WinterNineUtc).ToLocalTime(), DateTime(2027, 1, 5, 10, 0, 0));
    EXPECT_EQ(JsonDateTime(SummerEightUtc).ToLocalTime(), DateTime(2027, 7, 5, 10, 0, 0));
    EXPECT_EQ(JsonDateTime(SummerEightUtc).ToLocalTime().Kind(), DateTimeKind::Local);
    {
        ZoneGuard tokyo("Asia/Tokyo");
        EXPECT_EQ(JsonDateTime(SummerEightUtc).ToLocalTime(), DateTime(2027, 7, 5, 17, 0, 0));
    }
}

TEST(JsonDateTime, DifferencesAreBetweenTheTwoLocalTimes) {
    ZoneGuard zone("Europe/Berlin");
    // 2027-03-28 is the spring change: 01:00 to 05:00 local is 4 h on the wall but 3 h of real time.
    JsonDateTime before(DateTime(2027, 3, 28, 1, 0, 0));
    JsonDateTime after(DateTime(2027, 3, 28, 5, 0, 0));
    // The stored counts stand for 00:00 and 03:00 UTC, so subtracting them directly would give 3.
    EXPECT_EQ((after - before).TotalHours(), 4.0);
    EXPECT_EQ((DateTime(2027, 3, 29, 1, 0, 0) - before).TotalDays(), 1.0);
    // A UTC moment is taken as the local time it names.
    EXPECT_EQ((DateTime(2027, 3, 28, 3, 0, 0, DateTimeKind::Utc) - before).TotalHours(), 4.0);
}

TEST(JsonDateTime, AddYearsAndTextUseTheLocalTime) {
    ZoneGuard zone("Europe/Berlin");
    JsonDateTime leapDay(DateTime(2028, 2, 29, 0, 0, 0));
    // 2018 has no 29 February, so the day drops to the 28th instead of rolling into March.
    EXPECT_EQ(leapDay.AddYears(-10), DateTime(2018, 2, 28, 0, 0, 0));
    EXPECT_EQ(JsonDateTime(SummerEightUtc).ToString(), "07/05/2027 10:00:00");
}

TEST(JsonDateTime, IsAnObjectWithTheSingleMemberValue) {
    EXPECT_EQ(orrivex::core::data::WriteJsonText(JsonDateTime(SummerEightUtc), -1), R"({"value":134592480000000000})");
}
