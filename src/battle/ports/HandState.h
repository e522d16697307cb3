// What the pointing hand is showing: the hand keeps it, and the battlefield asks for it before it
// offers a hint of its own.
#pragma once

namespace orrivex::battle {

enum class HandState : int {
    Inactive = 0,
    TutorialTap = 1,
    FightBoss = 2,
    TapToKillBoss = 3,
    MergeWeapons = 4,
    PlaceWeaponToPlatform = 5,
};

} // namespace orrivex::battle
