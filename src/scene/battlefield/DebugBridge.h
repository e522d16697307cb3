// What the debug options ask of the battlefield, answered by the level generator on the same object.
#pragma once

#include "debug/options/DebugOptions.h"
#include "engine/Component.h"

namespace orrivex::scene {

class DebugBattlefieldBridge : public engine::Component, public debug::DebugBattlefieldPort {
public:
    void SpawnWeapon(int typeIndex) override;
    void SpawnCrate() override;
    void SpawnGiftChest() override;
    void DestroyAllCrates() override;
};

} // namespace orrivex::scene
