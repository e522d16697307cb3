// Crystals and the extra spins of the daily wheel.
#pragma once

namespace orrivex::core::data::v2 {

struct InventoryData {
    int bonusSpinCount = 0;
    bool dailySpinUsed = false; // carried only
    int playerCrystal = 0;

    static constexpr auto JsonFields(); // the JSON members: core/data/RecordJson.h
};

} // namespace orrivex::core::data::v2
