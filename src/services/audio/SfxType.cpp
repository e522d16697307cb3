/*
 * Maps a sound-effect value to its enumerator's spelling with one switch, returning views of
 * string literals that never expire.
 */
#include "services/audio/SfxType.h"

namespace orrivex::services {

std::string_view SfxTypeName(SfxType type) {
    switch (type) {
    case SfxType::None: return "None";
    case SfxType::PlayerShoot1: return "PlayerShoot1";
    case SfxType::ButtonClick1: return "ButtonClick1";
    case SfxType::WeaponShoot1: return "WeaponShoot1";
    case SfxType::BossSpawn: return "BossSpawn";
    case SfxType::CrateOpen: return "CrateOpen";
    case SfxType::CrateSpawn: return "CrateSpawn";
    case SfxType::EnemySpawn: return "EnemySpawn";
    case SfxType::Purchased: return "Purchased";
    case SfxType::Merge: return "Merge";
    case SfxType::Spin: return "Spin";
    case SfxType::Reward: return "Reward";
    }
    // Reached by a number without an enumerator, such as 12; the text is fixed and leaves the
    // number out.
    return "SfxType(?)";
}

} // namespace orrivex::services
