/*
 * Spawn requests go to the LevelGenerator on the same object and do nothing when there is none.
 * Clearing crates searches the scene instead, so it works without a generator.
 */
#include "scene/battlefield/DebugBridge.h"

#include "battle/crates/CrateController.h"
#include "battle/slots/LevelGenerator.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace orrivex::scene {

using battle::CrateController;
using battle::LevelGenerator;

void DebugBattlefieldBridge::SpawnWeapon(int typeIndex) {
    if (auto* levels = GetComponent<LevelGenerator>()) levels->SpawnWeapon(typeIndex, true, false, false);
}

void DebugBattlefieldBridge::SpawnCrate() {
    if (auto* levels = GetComponent<LevelGenerator>()) levels->SpawnCrate();
}

void DebugBattlefieldBridge::SpawnGiftChest() {
    if (auto* levels = GetComponent<LevelGenerator>()) levels->SpawnGiftChest();
}

void DebugBattlefieldBridge::DestroyAllCrates() {
    // Destroys the whole object carrying each controller, so the crate goes and not just its
    // component.
    for (CrateController* crate : scene().FindObjectsOfType<CrateController>(true))
        scene().Destroy(crate->gameObject());
}

} // namespace orrivex::scene
