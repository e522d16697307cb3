// A rough player for checking the balancing document: it taps, buys the ballista the buy button
// offers whenever it can, merges every pair, keeps the best ballistas on the open platform slots,
// takes crates and half of the gift chests, and levels up as soon as it may. Fights follow the
// economy's health, gold and damage formulas; the castle falls when a fight outlasts the walk to the
// wall plus the blows it can take, and the wave then restarts. Good enough to tell a first wave of
// seconds from one of minutes, or a first prestige of hours from one of days.
#pragma once

#include "core/data/StaticData.h"

#include <vector>

namespace orrivex::core::test {

struct PlayerHabits {
    float tapsPerSecond = 2.0f;
    float secondsBetweenKills = 2.0f; // death animation, spawn and the first steps on the road
    float walkToWallSeconds = 8.0f;
    float secondsPerBlow = 2.5f;
    float giftChestsTaken = 0.5f;
};

struct SimulationResult {
    double firstWaveSeconds = 0;
    std::vector<double> levelReachedAtSeconds; // index = player level
    double prestigeReadySeconds = -1;          // -1: not within the time limit
    int waveAtPrestige = 0;
    int maxMergeLevelAtPrestige = 0;
    int lostFights = 0;
};

// One run from the end of the tutorial until the player level of the next prestige is reached.
SimulationResult SimulateRun(const data::StaticData& data, int prestigeCount, const PlayerHabits& habits = {},
                             double secondsLimit = 24 * 3600.0);

} // namespace orrivex::core::test
