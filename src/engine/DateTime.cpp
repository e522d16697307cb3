/*
 * Keeps a date as one count of ticks from 0001-01-01 plus a kind, and works out year, month and
 * day from the count when asked. Calendar fields become ticks through DaysFromCivil and come back
 * through Civil, so the two must stay exact inverses. Conversions between local and universal time
 * go through the C library's time zone rules, while the Unix and file time forms shift the count
 * by a fixed epoch.
 */
#include "engine/DateTime.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>

namespace orrivex::engine {
namespace {

// Days from 0001-01-01 to y-m-d (proleptic Gregorian).
int64_t DaysFromCivil(int y, int m, int d) {
    static const int cum[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    int64_t yy = y - 1;
    // Whole years before y, with their leap days, then the days before this one in its own year.
    // For 1970-01-01: 1969 * 365 + 492 - 19 + 4 = 719162.
    int64_t days = yy * 365 + yy / 4 - yy / 100 + yy / 400 + cum[m - 1] + (d - 1);
    if (m > 2 && DateTime::IsLeapYear(y)) ++days;
    return days;
}

constexpr int64_t SecondsToUnixEpoch = DateTime::UnixEpochTicks / TimeSpan::TicksPerSecond;

} // namespace

TimeSpan TimeSpan::FromSeconds(double s) {
    // .NET rounds to whole milliseconds for FromSeconds and friends.
    double ms = std::round(s * 1000.0);
    // Beyond the tick range (or NaN) the span saturates; a cast of such a double is undefined.
    constexpr double Limit = double(INT64_MAX / TicksPerMillisecond);
    // NaN fails both comparisons below and would reach the cast, so it is taken out first.
    if (std::isnan(ms)) return TimeSpan();
    if (ms >= Limit) return TimeSpan(INT64_MAX);
    if (ms <= -Limit) return TimeSpan(INT64_MIN);
    return TimeSpan(int64_t(ms) * TicksPerMillisecond);
}

bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must be 1 to 12, since it indexes the table unchecked.
int DateTime::DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : ticks_(DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
             minute * TimeSpan::TicksPerMinute + int64_t(second) * TimeSpan::TicksPerSecond),
      kind_(kind) {}

// Peels off 400, 100, 4 and 1 year cycles, then months, leaving n as the zero-based day within
// what remains.
void DateTime::Civil(int& y, int& m, int& d) const {
    int64_t n = ticks_ / TimeSpan::TicksPerDay;
    int64_t y400 = n / 146097;
    n -= y400 * 146097;
    int64_t y100 = n / 36524;
    // The last day of a 400-year cycle divides to 4, one century too many. For 2000-12-31 n is
    // 146096, and 146096 / 36524 = 4, so it is held at 3; the single years below need the same on
    // the last day of a leap year.
    if (y100 == 4) y100 = 3;
    n -= y100 * 36524;
    int64_t y4 = n / 1461;
    n -= y4 * 1461;
    int64_t y1 = n / 365;
    if (y1 == 4) y1 = 3;
    n -= y1 * 365;
    y = int(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    m = 1;
    while (n >= DaysInMonth(y, m)) {
        n -= DaysInMonth(y, m);
        ++m;
    }
    d = int(n) + 1;
}

int DateTime::Year() const {
    int y, m, d;
    Civil(y, m, d);
    return y;
}
int DateTime::Month() const {
    int y, m, d;
    Civil(y, m, d);
    return m;
}
int DateTime::Day() const {
    int y, m, d;
    Civil(y, m, d);
    return d;
}

DateTime DateTime::AddMonths(int months) const {
    int y, m, d;
    Civil(y, m, d);
    // Months are counted from zero so that division and remainder split them again: January 2024
    // plus 1 is 24289, giving year 2024 and month 2. Anything under 12 lies before year 1 and
    // stops at the first tick.
    const int64_t total = (int64_t(y) * 12 + (m - 1)) + months;
    if (total < 12) return DateTime(0, kind_);
    const int64_t ny64 = total / 12;
    if (ny64 > 9999) return DateTime(MaxTicks, kind_);
    const int ny = int(ny64), nm = int(total % 12) + 1;
    if (ny < 1) return DateTime(0, kind_);
    if (ny > 9999) return DateTime(MaxTicks, kind_);
    // January 31 plus one month becomes February 28 or 29 rather than spilling into March.
    int nd = std::min(d, DaysInMonth(ny, nm));
    return DateTime(DaysFromCivil(ny, nm, nd) * TimeSpan::TicksPerDay + ticks_ % TimeSpan::TicksPerDay, kind_);
}

DateTime DateTime::ToUniversalTime() const {
    // Any kind other than Utc is read as local time.
    if (kind_ == DateTimeKind::Utc) return *this;
    int y, m, d;
    Civil(y, m, d);
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = m - 1;
    tm.tm_mday = d;
    tm.tm_hour = Hour();
    tm.tm_min = Minute();
    tm.tm_sec = Second();
    // Negative lets mktime decide whether daylight saving applies on that date.
    tm.tm_isdst = -1;
    std::time_t t = std::mktime(&tm);
    // std::tm holds whole seconds only, so the part below a second is carried across separately.
    int64_t frac = ticks_ % TimeSpan::TicksPerSecond;
    return DateTime(Clamp((int64_t(t) + SecondsToUnixEpoch) * TimeSpan::TicksPerSecond + frac), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    int64_t secs = ticks_ / TimeSpan::TicksPerSecond - SecondsToUnixEpoch;
    std::time_t t = std::time_t(secs);
    std::tm tm{};
    localtime_r(&t, &tm);
    // The offset is the one in force at that instant, daylight saving included.
    int64_t offset = tm.tm_gmtoff;
    return DateTime(Clamp(ticks_ + offset * TimeSpan::TicksPerSecond), DateTimeKind::Local);
}

int64_t DateTime::ToFileTimeUtc() const { return ToUniversalTime().ticks_ - FileTimeEpochTicks; }

DateTime DateTime::FromFileTimeUtc(int64_t fileTime) {
    return DateTime(ClampSum(fileTime, FileTimeEpochTicks), DateTimeKind::Utc);
}

DateTime DateTime::FromUnixSeconds(double seconds, DateTimeKind kind) {
    const double ticks = std::round(seconds * double(TimeSpan::TicksPerSecond));
    // NaN and out-of-range values are settled before the cast to int64_t, which is undefined for
    // them; NaN gives the epoch itself. The kind is only attached, with no zone conversion.
    if (std::isnan(ticks)) return DateTime(UnixEpochTicks, kind);
    if (ticks >= double(MaxTicks)) return DateTime(MaxTicks, kind);
    if (ticks <= -double(MaxTicks)) return DateTime(0, kind);
    return DateTime(ClampSum(UnixEpochTicks, int64_t(ticks)), kind);
}

double DateTime::ToUnixSeconds() const {
    return double(ToUniversalTime().ticks_ - UnixEpochTicks) / TimeSpan::TicksPerSecond;
}

std::string DateTime::ToString() const {
    int y, m, d;
    Civil(y, m, d);
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", m, d, y, Hour(), Minute(), Second());
}

// Neither the fraction of a second nor the kind is written, so TryParseIso has to be told the
// kind.
std::string DateTime::ToIsoString() const {
    int y, m, d;
    Civil(y, m, d);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", y, m, d, Hour(), Minute(), Second());
}

bool DateTime::TryParseIso(const std::string& text, DateTimeKind kind, DateTime& out) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char sep = 0;
    int consumed = 0;
    int n = std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d%n", &y, &mo, &d, &sep, &h, &mi, &s, &consumed);
    // A date alone must fill all ten characters, so "2024-1-5" is refused.
    if (n == 3 && text.size() == 10) {
        h = mi = s = 0;
    } else if (n != 7 || (sep != 'T' && sep != ' ')) {
        return false;
    } else {
        // Only a point and digits may follow the seconds; they are accepted but not kept, and a
        // zone suffix such as "Z" fails.
        std::string rest = text.substr(size_t(consumed));
        if (!rest.empty()) {
            if (rest[0] != '.') return false;
            for (size_t i = 1; i < rest.size(); ++i)
                if (rest[i] < '0' || rest[i] > '9') return false;
        }
    }
    // The month is tested before DaysInMonth uses it as an index. The negative tests matter
    // because %2d also reads a sign. On failure `out` is left untouched.
    if (y < 1 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 || s > 59 ||
        h < 0 || mi < 0 || s < 0)
        return false;
    out = DateTime(y, mo, d, h, mi, s, kind);
    return true;
}

} // namespace orrivex::engine
