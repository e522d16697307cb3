// The current wave and the position in it.
#pragma once

#include "core/data/JsonFields.h"

#include <tuple>

namespace orrivex::core::data::v2 {

struct EnemyInstance {
    int enemyIndex = 0;    // carried only
    int enemyLevel = 0;    // the wave number, from 1
    int enemySubLevel = 0; // 1..packCount; packCount is the boss

    static constexpr auto JsonFields() {
        return std::tuple{
            Field("enemyIndex", &EnemyInstance::enemyIndex),
            Field("enemyLevel", &EnemyInstance::enemyLevel),
            Field("enemySubLevel", &EnemyInstance::enemySubLevel),
        };
    }
};

} // namespace orrivex::core::data::v2
