// The clock of the daily crystal gift.
#pragma once

#include "core/data/JsonDateTime.h"
#include "core/data/JsonFields.h"

#include <tuple>

namespace orrivex::core::data::v2 {

struct DailyGiftPersistentData {
    util::JsonDateTime lastHardCurrencyRewardTime; // midnight of the day the gift was last handed out

    static constexpr auto JsonFields() {
        return std::tuple{Field("lastHardCurrencyRewardTime", &DailyGiftPersistentData::lastHardCurrencyRewardTime)};
    }
};

} // namespace orrivex::core::data::v2
