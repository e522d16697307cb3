// Player tuning of the balancing document: tap damage, the experience curve, prestige requirements and
// multipliers, and the castle.
#pragma once

#include <vector>

namespace orrivex::core::data {

struct PlayerData {
    float baseWeaponDamage = 0;        // constant part of a tap's damage
    int baseXp = 0;                    // copied by the level helper; no formula uses it
    float damageModifier = 0;          // share of the ballistas' damage per second added to a tap
    std::vector<int> prestigeMinLevel; // entry min(prestige count, length - 1) applies
    std::vector<float> weaponsDamageMultiplierPerPrestige;
    float xpModifier = 0; // base of the experience curve
    int baseCastleHealth = 0;
    int castleRegenerationInterval = 0; // seconds per regained castle health point

    static constexpr auto JsonFields(); // the JSON members: core/data/RecordJson.h
};

} // namespace orrivex::core::data
