// A saved moment: the count of 100 ns intervals since 1601-01-01 00:00 UTC (the file-time count).
// The game thinks in local date-times; one is stored by converting it to UTC, and a stored value is
// read back as local time, so a save moved across time zones or daylight-saving changes still names
// the same instant.
#pragma once

#include "engine/DateTime.h"

#include <cstdint>
#include <string>

namespace orrivex::core::util {

struct JsonDateTime {
    int64_t value = 0;

    JsonDateTime() = default;
    explicit JsonDateTime(int64_t fileTimeUtc) : value(fileTimeUtc) {}
    // A local (or unspecified) date-time is taken as local time, a UTC one as it is.
    JsonDateTime(const engine::DateTime& dateTime) : value(dateTime.ToFileTimeUtc()) {}

    engine::DateTime ToLocalTime() const { return engine::DateTime::FromFileTime(value); }
    // The local date-time that many years off (the calendar day is kept where it exists).
    engine::DateTime AddYears(int years) const { return ToLocalTime().AddYears(years); }
    // The local date-time's default text form.
    std::string ToString() const { return ToLocalTime().ToString(); }

    bool operator==(const JsonDateTime&) const = default;

    static constexpr auto JsonFields(); // the JSON members: core/data/RecordJson.h
};

// Spans between the two local times, as the daily rhythms count them.
engine::TimeSpan operator-(const JsonDateTime& later, const JsonDateTime& earlier);
engine::TimeSpan operator-(const engine::DateTime& later, const JsonDateTime& earlier);

} // namespace orrivex::core::util
