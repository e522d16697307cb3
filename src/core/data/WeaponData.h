// One ballista type of the balancing document. `weapons[typeId]` is its record, and its level is
// typeId + 1.
#pragma once

#include <string>

namespace orrivex::core::data {

struct WeaponData {
    float critChance = 0;     // carried in the document only
    float critMultiplier = 0; // carried in the document only
    int level = 0;
    std::string name;
    float rateOfFire = 0; // seconds between shots before the speed multiplier; also scales a bolt's damage
    int typeId = 0;

    static constexpr auto JsonFields(); // the JSON members: core/data/RecordJson.h
};

} // namespace orrivex::core::data
