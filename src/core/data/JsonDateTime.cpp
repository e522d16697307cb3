#include "core/data/JsonDateTime.h"

namespace orrivex::core::util {

engine::TimeSpan operator-(const JsonDateTime& later, const JsonDateTime& earlier) {
    return later.ToLocalTime() - earlier.ToLocalTime();
}

engine::TimeSpan operator-(const engine::DateTime& later, const JsonDateTime& earlier) {
    const engine::DateTime local = later.Kind() == engine::DateTimeKind::Utc ? later.ToLocalTime() : later;
    return local - earlier.ToLocalTime();
}

} // namespace orrivex::core::util
