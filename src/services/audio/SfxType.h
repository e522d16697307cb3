// The kinds of sound effect the game plays through the audio controller. The numbers are fixed: the
// scene's sound table is keyed by them.
#pragma once

#include <cstdint>
#include <string_view>

namespace orrivex::services {

enum class SfxType : int32_t {
    None = 0,
    PlayerShoot1 = 1,
    ButtonClick1 = 2,
    WeaponShoot1 = 3, // the ballistas play it on their own sources
    BossSpawn = 4,
    CrateOpen = 5,
    CrateSpawn = 6,
    EnemySpawn = 7,
    Purchased = 8,
    Merge = 9,
    Spin = 10,
    Reward = 11,
};

inline constexpr SfxType AllSfxTypes[] = {
    SfxType::PlayerShoot1, SfxType::ButtonClick1, SfxType::WeaponShoot1, SfxType::BossSpawn,
    SfxType::CrateOpen,    SfxType::CrateSpawn,   SfxType::EnemySpawn,   SfxType::Purchased,
    SfxType::Merge,        SfxType::Spin,         SfxType::Reward,
};

// The value's name as it reads in the code, for the log; "SfxType(n)" numbers are outside the list.
std::string_view SfxTypeName(SfxType type);

} // namespace orrivex::services
