/*
 * Checks calendar fields, conversions between local time, UTC and file times, ISO parsing, and a
 * clock that its caller moves. Dates and spans are compared through their fields and through their
 * 64-bit tick counts, which shows both wrong calendar arithmetic and wrapped sums. Local time
 * depends on the TZ variable of the process, so a test that needs a certain zone holds a ZoneGuard
 * before it builds its first date.
 */
#include "engine/DateTime.h"
#include "engine/WallClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>

using namespace orrivex::engine;

namespace {
// Switches the time zone for one scope and puts the old one back. The environment belongs to the
// whole process, so two guards must not overlap on different threads.
struct ZoneGuard {
    explicit ZoneGuard(const char* tz) {
        const char* old = std::getenv("TZ");
        // The text is copied because the setenv below may overwrite what getenv pointed to.
        saved = old ? old : "";
        // Tells an unset TZ from one set to an empty text; the destructor must unset the first and
        // restore the second.
        had = old != nullptr;
        setenv("TZ", tz, 1);
        // Makes the C library take up the new TZ value.
        tzset();
    }
    ~ZoneGuard() {
        if (had) setenv("TZ", saved.c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
    std::string saved;
    bool had;
};
} // namespace

TEST(DateTime, CivilFieldsRoundTripAcrossLeapDays) {
    struct Case {
        int y, m, d;
    };
    // 2000 is a leap year because 400 divides it; 2100 is not, so its 1 March directly follows 28
    // February.
    for (auto c : {Case{1, 1, 1}, Case{1601, 1, 1}, Case{2000, 2, 29}, Case{2024, 12, 31}, Case{2100, 3, 1}}) {
        DateTime t(c.y, c.m, c.d, 13, 45, 7);
        EXPECT_EQ(t.Year(), c.y);
        EXPECT_EQ(t.Month(), c.m);
        EXPECT_EQ(t.Day(), c.d);
        EXPECT_EQ(t.Hour(), 13);
        EXPECT_EQ(t.Minute(), 45);
        EXPECT_EQ(t.Second(), 7);
    }
}

TEST(DateTime, FileTimeCountsFrom1601Utc) {
    ZoneGuard zone("UTC");
    EXPECT_EQ(DateTime(1601, 1, 1, 0, 0, 0, DateTimeKind::Utc).ToFileTimeUtc(), 0);
    // 1970-01-01 is 11644473600 seconds after 1601-01-01.
    EXPECT_EQ(DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc).ToFileTimeUtc(), 116444736000000000LL);
}

TEST(DateTime, LocalConversionFollowsTheTimeZone) {
    ZoneGuard zone("Europe/Berlin");
    // Berlin is one hour ahead of UTC in January and two in July, so 10:00 becomes 9:00 and then
    // 8:00.
    DateTime winter(2027, 1, 5, 10, 0, 0, DateTimeKind::Local);
    EXPECT_EQ(winter.ToUniversalTime().Hour(), 9);
    DateTime summer(2027, 7, 5, 10, 0, 0, DateTimeKind::Local);
    EXPECT_EQ(summer.ToUniversalTime().Hour(), 8);
    EXPECT_EQ(summer.ToUniversalTime().ToLocalTime(), summer);
    EXPECT_EQ(DateTime::FromFileTime(summer.ToFileTimeUtc()), summer);
}

TEST(DateTime, AddMonthsClampsTheDay) {
    // February 2024 has 29 days, so the 31st is cut to the 29th; a year after a leap day, the 29th
    // is cut to the 28th.
    EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(1), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    EXPECT_EQ(DateTime(2024, 5, 10, 15, 0, 0).Date(), DateTime(2024, 5, 10));
}

// A saved count near the end of the 64-bit range once wrapped round to year 1 (and paid the whole
// offline cap); every step from a count to a date now stops at the ends of the calendar instead.
TEST(DateTime, CountsBeyondTheCalendarStopAtItsEnds) {
    ZoneGuard zone("UTC");
    const DateTime last(DateTime::MaxTicks, DateTimeKind::Utc);
    const DateTime first(0, DateTimeKind::Utc);
    EXPECT_EQ(DateTime::FromFileTimeUtc(INT64_MAX), last);
    EXPECT_EQ(DateTime::FromFileTimeUtc(INT64_MAX).Year(), 9999);
    EXPECT_EQ(DateTime::FromFileTime(INT64_MAX - 5).Year(), 9999);
    EXPECT_EQ(DateTime::FromFileTimeUtc(INT64_MIN), first);
    EXPECT_EQ(last.Add(TimeSpan(INT64_MAX)), last);
    EXPECT_EQ(first.Add(TimeSpan(INT64_MIN)), first);
    EXPECT_EQ(DateTime(2027, 1, 5).AddYears(INT32_MAX).Year(), 9999);
    EXPECT_EQ(DateTime(2027, 1, 5).AddYears(INT32_MIN), DateTime(0, DateTimeKind::Local));
    EXPECT_EQ(DateTime(2027, 1, 5).AddSeconds(1e300), DateTime(DateTime::MaxTicks, DateTimeKind::Local));
    EXPECT_EQ(DateTime::FromUnixSeconds(-1e300), first);
    // 1.5 seconds are 15,000,000 ticks of 100 ns.
    EXPECT_EQ(DateTime::FromUnixSeconds(1.5).Ticks(), DateTime::UnixEpochTicks + 15'000'000);

    EXPECT_EQ(TimeSpan::FromSeconds(1e300).Ticks(), INT64_MAX);
    EXPECT_EQ(TimeSpan::FromSeconds(-1e300).Ticks(), INT64_MIN);
    // NaN lies towards neither end of the range, so it becomes an empty span.
    EXPECT_EQ(TimeSpan::FromSeconds(std::nan("")).Ticks(), 0);
    EXPECT_EQ((TimeSpan(INT64_MAX) + TimeSpan(1)).Ticks(), INT64_MAX);
    EXPECT_EQ((TimeSpan(INT64_MIN) - TimeSpan(1)).Ticks(), INT64_MIN);
    // The positive counterpart of INT64_MIN does not fit in 64 bits, so negation stops at
    // INT64_MAX.
    EXPECT_EQ((-TimeSpan(INT64_MIN)).Ticks(), INT64_MAX);
    EXPECT_EQ((last - first).Ticks(), DateTime::MaxTicks);
}

TEST(DateTime, ParsesIsoTextAndRejectsJunk) {
    DateTime t;
    ASSERT_TRUE(DateTime::TryParseIso("2027-01-05T10:00:00", DateTimeKind::Local, t));
    EXPECT_EQ(t, DateTime(2027, 1, 5, 10, 0, 0));
    EXPECT_TRUE(DateTime::TryParseIso("2027-01-05", DateTimeKind::Local, t));
    for (const char* bad : {"", "tomorrow", "2027-13-01T00:00:00", "2027-02-30T00:00:00", "2027-01-05T25:00:00",
                            "2027-01-05T10:00:00junk"})
        EXPECT_FALSE(DateTime::TryParseIso(bad, DateTimeKind::Local, t)) << bad;
}

TEST(WallClock, GameDrivenClockMovesOnlyWithAdvance) {
    ZoneGuard zone("UTC");
    WallClock clock(WallClock::Mode::GameDriven);
    clock.Set(DateTime(2027, 1, 5, 10, 0, 0, DateTimeKind::Local));
    EXPECT_EQ(clock.Now(), DateTime(2027, 1, 5, 10, 0, 0));
    // Sixty steps of 1/60 s add up to one second only within rounding, hence the tolerance.
    for (int i = 0; i < 60; ++i) clock.Advance(1.0 / 60.0);
    EXPECT_NEAR((clock.Now() - DateTime(2027, 1, 5, 10, 0, 0)).TotalSeconds(), 1.0, 1e-6);
    clock.Advance(86400.0);
    // A day after 10:00:01 is 10:00:01 on the 6th, and Today drops the time of day.
    EXPECT_EQ(clock.Today(), DateTime(2027, 1, 6));
}
