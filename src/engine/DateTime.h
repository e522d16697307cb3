// Calendar time as the game's logic uses it: a count of 100 ns ticks since 0001-01-01 with a kind
// (local, UTC or unspecified), and time spans. Local/UTC conversions follow the process time zone (TZ).
#pragma once

#include <cstdint>
#include <string>

namespace orrivex::engine {

class TimeSpan {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = TicksPerSecond * 60;
    static constexpr int64_t TicksPerHour = TicksPerMinute * 60;
    static constexpr int64_t TicksPerDay = TicksPerHour * 24;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
    constexpr TimeSpan(int hours, int minutes, int seconds)
        : ticks_(hours * TicksPerHour + minutes * TicksPerMinute + int64_t(seconds) * TicksPerSecond) {}

    static TimeSpan FromSeconds(double s);
    static TimeSpan FromMinutes(double m) { return FromSeconds(m * 60.0); }
    static TimeSpan FromHours(double h) { return FromSeconds(h * 3600.0); }
    static TimeSpan FromDays(double d) { return FromSeconds(d * 86400.0); }

    constexpr int64_t Ticks() const { return ticks_; }
    constexpr int Days() const { return int(ticks_ / TicksPerDay); }
    constexpr int Hours() const { return int((ticks_ / TicksPerHour) % 24); }
    constexpr int Minutes() const { return int((ticks_ / TicksPerMinute) % 60); }
    constexpr int Seconds() const { return int((ticks_ / TicksPerSecond) % 60); }
    constexpr double TotalDays() const { return double(ticks_) / TicksPerDay; }
    constexpr double TotalHours() const { return double(ticks_) / TicksPerHour; }
    constexpr double TotalMinutes() const { return double(ticks_) / TicksPerMinute; }
    constexpr double TotalSeconds() const { return double(ticks_) / TicksPerSecond; }
    constexpr double TotalMilliseconds() const { return double(ticks_) / TicksPerMillisecond; }

    // Sums and differences saturate at the ends of the 64-bit range instead of wrapping.
    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(Saturate(ticks_, o.ticks_, false)); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(Saturate(ticks_, o.ticks_, true)); }
    constexpr TimeSpan operator-() const { return TimeSpan(ticks_ == INT64_MIN ? INT64_MAX : -ticks_); }
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    static constexpr int64_t Saturate(int64_t a, int64_t b, bool subtract) {
        int64_t r = 0;
        if (subtract ? __builtin_sub_overflow(a, b, &r) : __builtin_add_overflow(a, b, &r))
            return (subtract ? b < 0 : b > 0) ? INT64_MAX : INT64_MIN;
        return r;
    }
    int64_t ticks_ = 0;
};

enum class DateTimeKind { Unspecified, Utc, Local };

class DateTime {
public:
    // Ticks from 0001-01-01 00:00 to 1601-01-01 00:00 (the file-time epoch) and to 1970-01-01.
    static constexpr int64_t FileTimeEpochTicks = 504'911'232'000'000'000LL;
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000LL;
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999LL;

    constexpr DateTime() = default;
    constexpr DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {}
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             DateTimeKind kind = DateTimeKind::Local);

    constexpr int64_t Ticks() const { return ticks_; }
    constexpr DateTimeKind Kind() const { return kind_; }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return int((ticks_ / TimeSpan::TicksPerHour) % 24); }
    int Minute() const { return int((ticks_ / TimeSpan::TicksPerMinute) % 60); }
    int Second() const { return int((ticks_ / TimeSpan::TicksPerSecond) % 60); }
    int DayOfWeek() const { return int((ticks_ / TimeSpan::TicksPerDay + 1) % 7); } // 0 = Sunday
    DateTime Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

    DateTime Add(TimeSpan span) const { return DateTime(ClampSum(ticks_, span.Ticks()), kind_); }
    DateTime AddSeconds(double s) const { return Add(TimeSpan::FromSeconds(s)); }
    DateTime AddMinutes(double m) const { return Add(TimeSpan::FromMinutes(m)); }
    DateTime AddHours(double h) const { return Add(TimeSpan::FromHours(h)); }
    DateTime AddDays(double d) const { return Add(TimeSpan::FromDays(d)); }
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const {
        const int64_t months = int64_t(years) * 12; // a year count past the calendar saturates
        return AddMonths(months > INT32_MAX ? INT32_MAX : months < INT32_MIN ? INT32_MIN : int(months));
    }

    // Conversions through the process time zone. A local value that falls into a gap is moved forward.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;
    // 100 ns intervals since 1601-01-01 UTC (a local value is converted first).
    int64_t ToFileTimeUtc() const;
    static DateTime FromFileTimeUtc(int64_t fileTime);
    static DateTime FromFileTime(int64_t fileTime) { return FromFileTimeUtc(fileTime).ToLocalTime(); }
    static DateTime FromUnixSeconds(double seconds, DateTimeKind kind = DateTimeKind::Utc);
    double ToUnixSeconds() const; // of the UTC instant

    // "MM/dd/yyyy HH:mm:ss", the invariant default text form.
    std::string ToString() const;
    // "yyyy-MM-ddTHH:mm:ss"
    std::string ToIsoString() const;
    // Parses "yyyy-MM-ddTHH:mm:ss" (also with a space, optional fraction); false on malformed text.
    static bool TryParseIso(const std::string& text, DateTimeKind kind, DateTime& out);

    // Both counts lie within 0..MaxTicks (every constructor and operation clamps), so this cannot wrap.
    constexpr TimeSpan operator-(const DateTime& o) const { return TimeSpan(ticks_ - o.ticks_); }
    DateTime operator+(TimeSpan s) const { return Add(s); }
    DateTime operator-(TimeSpan s) const { return Add(-s); }
    constexpr bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }
    constexpr auto operator<=>(const DateTime& o) const { return ticks_ <=> o.ticks_; }

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

private:
    static int64_t Clamp(int64_t t) { return t < 0 ? 0 : (t > MaxTicks ? MaxTicks : t); }
    // a + b within 0..MaxTicks, also where a + b would leave the 64-bit range (a saved count near its
    // end used to wrap round to year 1).
    static int64_t ClampSum(int64_t a, int64_t b) {
        int64_t sum = 0;
        if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? MaxTicks : 0;
        return Clamp(sum);
    }
    void Civil(int& y, int& m, int& d) const;
    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

} // namespace orrivex::engine
