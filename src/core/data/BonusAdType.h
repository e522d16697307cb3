// The short bonus boost whose timer is running.
#pragma once

namespace orrivex::core::data {

enum class BonusAdType : int { WeaponDamage = 0, TapDamage = 1, EnemyGold = 2 };

} // namespace orrivex::core::data
