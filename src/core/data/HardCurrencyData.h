// Crystal prices and crystal rewards of the balancing document.
#pragma once

namespace orrivex::core::data {

struct HardCurrencyData {
    int weaponBaseCost = 0; // carried only
    int dailySpinCost = 0;  // crystals per extra spin of the wheel
    int speedBoostCost = 0; // carried only
    int offlineEarningBoostCost = 0;
    int playerLevelUpReward = 0;

    static constexpr auto JsonFields(); // the JSON members: core/data/RecordJson.h
};

} // namespace orrivex::core::data
