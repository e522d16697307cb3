// What the weapon store and the new-merge screen need of the level generator: buying a ballista of a
// type onto a free merge slot in each of the three ways, the free-slot check, and a display model of a
// type for the screens. The level generator (on the object tagged "GameController") implements it;
// the screens look it up at the moment they need it.
#pragma once

#include "engine/MathTypes.h"

#include <string>

namespace orrivex::engine {
class GameObject;
}

namespace orrivex::screens {

class WeaponShopPort {
public:
    virtual ~WeaponShopPort() = default;
    // "source" is "mainScreen" or "storeScreen". Each pays, places, logs the purchase and saves; each
    // reports "ErrorNoSpace" itself when no merge slot is free.
    virtual void SpawnWeaponWithGold(int typeId, const std::string& source) = 0;
    // Opens the crystal store instead when crystals are short.
    virtual void SpawnWeaponWithCrystal(int typeId) = 0;
    virtual void SpawnWeaponWithAd(int typeId) = 0;
    // A free unlocked merge slot's id, or -1.
    virtual int FindEmptyMergeSlot() = 0;
    // A model of the ballista type for show (no behaviour), placed under `parent`.
    virtual engine::GameObject* CreateWeaponVisual(int typeId, engine::GameObject& parent,
                                                   const engine::Vec3& localPosition) = 0;
};

} // namespace orrivex::screens
