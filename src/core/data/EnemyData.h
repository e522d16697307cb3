// Enemy, wave and boss tuning of the balancing document. Health and gold follow fixed formulas of the
// economy; this record sets the wave size, the boss factor, boss experience and castle damage.
#pragma once

#include <string>
#include <vector>

namespace orrivex::core::data {

struct EnemyData {
    int baseHealth = 0; // carried only
    float bossCoef = 0; // health factor of the boss (sub-level == packCount)
    // A boss of wave L gives bossXp4 + bossXp3 * L + bossXp1 * L^bossXp2 experience.
    float bossXp1 = 0;
    float bossXp2 = 0;
    float bossXp3 = 0;
    float bossXp4 = 0;
    int bossDamage = 0;      // castle health lost per boss blow
    int minionDamage = 0;    // castle health lost per blow of an ordinary enemy
    float goldModifier1 = 0; // goldModifier1..5 and healthModifier are carried only
    float goldModifier2 = 0;
    float goldModifier3 = 0;
    float goldModifier4 = 0;
    float goldModifier5 = 0;
    float healthModifier = 0;
    std::vector<std::string> names; // carried only
    int packCount = 0;              // enemies per wave, the last one the boss
    float timeToBeatBoss = 0;       // seconds a player is expected to need for a boss

    static constexpr auto JsonFields(); // the JSON members: core/data/RecordJson.h
};

} // namespace orrivex::core::data
