// One ballista type of the balancing document. `weapons[typeId]` is its record, and its level is
// typeId + 1.
#pragma once

#include "core/data/JsonFields.h"

#include <string>
#include <tuple>

namespace orrivex::core::data {

struct WeaponData {
    float critChance = 0;     // carried in the document only
    float critMultiplier = 0; // carried in the document only
    int level = 0;
    std::string name;
    float rateOfFire = 0; // seconds between shots before the speed multiplier; also scales a bolt's damage
    int typeId = 0;

    static constexpr auto JsonFields() {
        return std::tuple{
            Field("critChance", &WeaponData::critChance), Field("critMultiplier", &WeaponData::critMultiplier),
            Field("level", &WeaponData::level),           Field("name", &WeaponData::name),
            Field("rateOfFire", &WeaponData::rateOfFire), Field("typeId", &WeaponData::typeId),
        };
    }
};

} // namespace orrivex::core::data
