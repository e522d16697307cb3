// Play-time bookkeeping of the saved game, reported with the analytics events.
#pragma once

#include "core/data/JsonDateTime.h"

namespace orrivex::core::data::v2 {

struct AnalyticsData {
    float currentPrestigeActiveDuration = 0; // seconds since the last prestige, added at each pause or quit
    util::JsonDateTime firstCurrentPrestigePlayTime;
    util::JsonDateTime firstLifetimePlayTime;
    float lifetimeActiveDuration = 0;
    int watchedRewardedAdCount = 0; // carried only

    static constexpr auto JsonFields(); // the JSON members: core/data/RecordJson.h
};

} // namespace orrivex::core::data::v2
