// A reward of the daily login streak, the daily wheel or a gift chest. `amount` is in bosses' worth of
// gold for gold rewards, in crystals, speed-boost units or spins for the others.
#pragma once

#include "core/data/RewardType.h"

namespace orrivex::core::data {

struct RewardData {
    double amount = 0;
    int subTypeId = 0; // icon variant of gold and crystal rewards ("Crystal" + subTypeId)
    RewardType typeId = RewardType::Gold;

    static constexpr auto JsonFields(); // the JSON members: core/data/RecordJson.h
};

// One day of the daily login streak.
struct DailyRewardData : RewardData {
    int subTextId = 0; // gold rewards are labelled by the term "DailyRewardCoins" + subTextId

    static constexpr auto JsonFields(); // the JSON members: core/data/RecordJson.h
};

// One segment of the daily wheel.
struct SpinRewardData : RewardData {
    float weight = 0; // chance of the segment; the wheel's weights add up to 1

    static constexpr auto JsonFields(); // the JSON members: core/data/RecordJson.h
};

} // namespace orrivex::core::data
