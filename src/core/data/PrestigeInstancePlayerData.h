// What a prestige resets: gold, player level and experience, merge level, speed boost, castle health
// and the prestige damage multiplier (recomputed from the prestige count at every start).
#pragma once

#include "core/data/JsonDateTime.h"

namespace orrivex::core::data::v2 {

struct PrestigeInstancePlayerData {
    util::JsonDateTime lastActiveTime; // the last pause or quit; offline progress counts from here
    int maxMergeLevel = 0;
    double playerGold = 0;
    int playerLevel = 0;
    int playerXp = 0;
    float speedBoostDuration = 0;
    float weaponsDamageMultiplier = 0;
    int speedBoostConsecutiveIndex = 0; // 0..3
    int castleHealth = 0;

    static constexpr auto JsonFields(); // the JSON members: core/data/RecordJson.h
};

} // namespace orrivex::core::data::v2
