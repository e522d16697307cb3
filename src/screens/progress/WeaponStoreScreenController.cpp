/*
 * Fills the weapon store with rows and links its opening to the tutorial.
 * UpdateWithWeaponStoreItems instantiates a row per weapon in the static data and hands each its
 * entry. Separately, every enabling starts a short routine that may advance the tutorial.
 */
#include "screens/progress/WeaponStoreScreenController.h"

#include "core/data/GameDataController.h"
#include "core/data/StaticData.h"
#include "core/data/TutorialState.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "screens/progress/ProgressScreenOpener.h"
#include "screens/progress/WeaponStoreItemController.h"

namespace orrivex::screens {

using core::GameDataController;

using namespace engine;

// Adds rows without removing earlier ones, so a second call would list every weapon twice.
void WeaponStoreScreenController::UpdateWithWeaponStoreItems() {
    GameDataController* gd = GameDataController::Instance;
    GameObject* container = Container.Get();
    if (!gd || !container || !itemTemplate) {
        Log::Warning("WeaponStoreScreenController: no data, list or row template; the store stays empty");
        return;
    }
    const auto& weapons = gd->staticData.weapons;
    for (size_t i = 0; i < weapons.size(); ++i) {
        GameObject& row = scene().Instantiate(itemTemplate, container);
        if (auto* item = row.GetComponent<WeaponStoreItemController>()) item->UpdateWithData(weapons[i]);
        if (i == 0) FirstItemForTutorial = &row;
    }
}

void WeaponStoreScreenController::OnEnable() {
    StartRoutine(CheckTutorialRoutine());
    BaseScreenController::OnEnable();
}

Routine WeaponStoreScreenController::CheckTutorialRoutine() {
    co_await WaitSeconds{0.1f};
    GameDataController* gd = GameDataController::Instance;
    if (!gd) co_return;
    // At any other step opening the store leaves the tutorial alone, so reopening it later does
    // not set the player back.
    if (gd->CurrentTutorialStep() != core::data::TutorialState::StoreButton) co_return;
    // The step must change before the hook runs, because the hook sets the overlay up from the
    // saved step.
    gd->AdvanceTutorialTo(core::data::TutorialState::PurchaseFromStore);
    if (ProgressScreenOpener* opener = ProgressScreenOpener::Instance)
        if (opener->hooks.setTutorial) opener->hooks.setTutorial();
}

} // namespace orrivex::screens
