// Crystal prices and crystal rewards of the balancing document.
#pragma once

#include "core/data/JsonFields.h"

#include <tuple>

namespace orrivex::core::data {

struct HardCurrencyData {
    int weaponBaseCost = 0; // carried only
    int dailySpinCost = 0;  // crystals per extra spin of the wheel
    int speedBoostCost = 0; // carried only
    int offlineEarningBoostCost = 0;
    int playerLevelUpReward = 0;

    static constexpr auto JsonFields() {
        return std::tuple{
            Field("weaponBaseCost", &HardCurrencyData::weaponBaseCost),
            Field("dailySpinCost", &HardCurrencyData::dailySpinCost),
            Field("speedBoostCost", &HardCurrencyData::speedBoostCost),
            Field("offlineEarningBoostCost", &HardCurrencyData::offlineEarningBoostCost),
            Field("playerLevelUpReward", &HardCurrencyData::playerLevelUpReward),
        };
    }
};

} // namespace orrivex::core::data
