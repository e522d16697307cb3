// The clocks of the daily login streak, the daily wheel and the store's free-ballista offer.
#pragma once

#include "core/data/JsonDateTime.h"

namespace orrivex::core::data::v2 {

struct TimestampData {
    util::JsonDateTime buyWeaponWithAdTime; // until when the free ballista stays replaced by gold
    util::JsonDateTime firstDailyLoginTime; // midnight starting the current streak
    util::JsonDateTime lastDailyLoginTime;  // midnight of the last day the streak advanced
    util::JsonDateTime spinResetTime;       // when the free spin is available again

    static constexpr auto JsonFields(); // the JSON members: core/data/RecordJson.h
};

} // namespace orrivex::core::data::v2
