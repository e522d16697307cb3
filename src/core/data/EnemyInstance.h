// The current wave and the position in it.
#pragma once

namespace orrivex::core::data::v2 {

struct EnemyInstance {
    int enemyIndex = 0;    // carried only
    int enemyLevel = 0;    // the wave number, from 1
    int enemySubLevel = 0; // 1..packCount; packCount is the boss

    static constexpr auto JsonFields(); // the JSON members: core/data/RecordJson.h
};

} // namespace orrivex::core::data::v2
