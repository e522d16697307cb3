// What the free upgrade screen asks of the battlefield: the tapped crate (which waits until the screen
// tells it how many levels to add) and the level generator's display copies of ballistas. The
// battlefield's components implement these; the screen finds the generator on the object tagged
// "GameController" when it needs it.
#pragma once

#include "engine/MathTypes.h"

namespace orrivex::engine {
class GameObject;
}

namespace orrivex::screens {

class UpgradeCratePort {
public:
    virtual ~UpgradeCratePort() = default;
    // The type of the ballista in the crate (its level is this + 1).
    virtual int CrateWeaponTypeId() const = 0;
    // Adds `extraLevels` to the crate's ballista and opens the crate on the next frame.
    virtual void SpawnCrateNextFrame(int extraLevels) = 0;
};

class WeaponVisualPort {
public:
    virtual ~WeaponVisualPort() = default;
    // A three-dimensional display copy of a ballista type under `parent` at a local position; null
    // when it cannot be made.
    virtual engine::GameObject* CreateWeaponVisual(int typeId, engine::Vec3 localPosition,
                                                   engine::GameObject& parent) = 0;
};

} // namespace orrivex::screens
