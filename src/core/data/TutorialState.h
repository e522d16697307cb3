// The tutorial step reached, saved with the game. Anything above TapExplanation means the main
// tutorial is over; the later values are the two short extra tutorials.
#pragma once

namespace orrivex::core::data {

enum class TutorialState : int {
    Welcome1 = 0,
    Welcome2 = 1,
    PurchaseWeapon1 = 2,
    PurchaseWeapon2 = 3,
    MergeWeapons1 = 4,
    MergeWeapons2 = 5,
    Placement1 = 6,
    Placement2 = 7,
    CrateSpawn = 8,
    StoreButton = 9,
    PurchaseFromStore = 10,
    TapExplanation = 11,
    MainTutorialFinished = 12,
    DamageTaken = 13,
    Prestige1 = 14,
    Prestige2 = 15,
    Finished = 16,
};

} // namespace orrivex::core::data
