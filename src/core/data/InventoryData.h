// Crystals and the extra spins of the daily wheel.
#pragma once

#include "core/data/JsonFields.h"

#include <tuple>

namespace orrivex::core::data::v2 {

struct InventoryData {
    int bonusSpinCount = 0;
    bool dailySpinUsed = false; // carried only
    int playerCrystal = 0;

    static constexpr auto JsonFields() {
        return std::tuple{
            Field("bonusSpinCount", &InventoryData::bonusSpinCount),
            Field("dailySpinUsed", &InventoryData::dailySpinUsed),
            Field("playerCrystal", &InventoryData::playerCrystal),
        };
    }
};

} // namespace orrivex::core::data::v2
