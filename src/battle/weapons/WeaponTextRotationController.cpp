#include "battle/weapons/WeaponTextRotationController.h"

#include "battle/weapons/WeaponController.h"
#include "core/data/GameDataController.h"
#include "core/data/StaticData.h"
#include "engine/render/Renderer.h"

namespace orrivex::battle {

using core::GameDataController;

using namespace engine;

void WeaponTextRotationController::Start() {
    weaponController = GetComponentInParent<WeaponController>();
    gd = GameDataController::Instance;
}

// After the ballista has turned and moved this frame, so the label does not lag a frame behind.
void WeaponTextRotationController::LateUpdate() {
    if (!Renderer::visualsShown) return; // the label's place only shows
    transform().SetEulerAngles(Rot);
    if (!weaponController || !gd || !weaponController->WeaponInstanceData) return;
    const int slotId = weaponController->WeaponInstanceData->slotId;
    const bool platform = weaponController->WeaponInstanceData->IsOnPlatform();
    const core::data::SlotData* slot =
        platform ? gd->staticData.GetPlatformSlotDataById(slotId) : gd->staticData.GetMergeSlotDataById(slotId);
    if (!slot) return;
    transform().SetLocalPosition({slot->textPosX, platform ? 0.0f : MergeSlotTextHeight, slot->textPosY});
}

} // namespace orrivex::battle
