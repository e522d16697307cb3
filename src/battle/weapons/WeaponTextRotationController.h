// Keeps a ballista's level label upright towards the camera and at the place its slot gives labels:
// flat on the wall for a platform slot, raised over a merge slot.
#pragma once

#include "engine/Component.h"

namespace orrivex::core {
class GameDataController;
}

namespace orrivex::battle {

using core::GameDataController;

class WeaponController;

class WeaponTextRotationController : public engine::Component {
public:
    static constexpr engine::Vec3 Rot{45.0f, 0.0f, 0.0f};
    static constexpr float MergeSlotTextHeight = 4.22f;

    WeaponController* weaponController = nullptr;
    GameDataController* gd = nullptr;

    void Start() override;
    void LateUpdate() override;
};

} // namespace orrivex::battle
