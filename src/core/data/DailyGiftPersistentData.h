// The clock of the daily crystal gift.
#pragma once

#include "core/data/JsonDateTime.h"

namespace orrivex::core::data::v2 {

struct DailyGiftPersistentData {
    util::JsonDateTime lastHardCurrencyRewardTime; // midnight of the day the gift was last handed out

    static constexpr auto JsonFields(); // the JSON members: core/data/RecordJson.h
};

} // namespace orrivex::core::data::v2
