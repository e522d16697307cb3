/*
 * Rebuilds the rows of both store tabs whenever the screen is enabled, and switches between the
 * tabs. Old rows are cleared first, then each balancing entry becomes a copy of the template in
 * the container of its category, and the copy's controller fills itself in. The tab handlers lead
 * to two methods that set panels and buttons together.
 */
#include "services/purchases/CurrencyStoreScreenController.h"

#include "core/data/GameDataController.h"
#include "core/data/StaticData.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "services/purchases/CurrencyStoreItemController.h"

#include <vector>

namespace orrivex::services {

using core::GameDataController;

using namespace engine;

namespace {

void DestroyChildren(Scene& scene, GameObject* container) {
    if (!container) return;
    // The loop walks a copy of the child list, so changes to the container while children are
    // removed cannot disturb it.
    const std::vector<Transform*> children = container->transform().children();
    for (Transform* child : children) {
        // Out of the list at once: the rows made next must not count the ones on their way out.
        child->gameObject().SetActive(false);
        scene.Destroy(child->gameObject());
    }
}

} // namespace

void CurrencyStoreScreenController::OnEnable() {
    // The rows are built before the base class handles the enabling, so they already exist when it
    // runs.
    UpdateWithStoreItems();
    BaseScreenController::OnEnable();
}

void CurrencyStoreScreenController::UpdateWithStoreItems() {
    // Clearing comes before the data check, so missing data or a missing template leaves an empty
    // store rather than stale rows.
    DestroyChildren(scene(), GoldPanelContainer.Get());
    DestroyChildren(scene(), CrystalPanelContainer.Get());
    const GameDataController* gd = GameDataController::Instance;
    if (!gd || !itemTemplate) {
        Log::Warning("CurrencyStoreScreenController: no data or item template; the store stays empty");
        return;
    }
    for (const core::data::StoreItemData& entry : gd->staticData.storeItems) {
        // Only the Crystal category goes to the crystal list; every other category lands in the
        // gold one.
        GameObject* container = entry.categoryType == core::data::StoreCategoryType::Crystal
                                    ? CrystalPanelContainer.Get()
                                    : GoldPanelContainer.Get();
        // A missing container skips just the entries meant for it; the other list is still filled.
        if (!container) continue;
        GameObject& item = scene().Instantiate(itemTemplate, container);
        if (auto* controller = item.GetComponent<CurrencyStoreItemController>()) controller->UpdateWithData(entry);
    }
}

void CurrencyStoreScreenController::ActivateGoldPanel() {
    if (GameObject* panel = GoldPanel.Get()) panel->SetActive(true);
    if (GameObject* panel = CrystalPanel.Get()) panel->SetActive(false);
    if (screens::TabButton* tab = GoldButton.Get()) tab->SetIsOn(true);
    if (screens::TabButton* tab = CrystalButton.Get()) tab->SetIsOn(false);
}

void CurrencyStoreScreenController::ActivateCrystalPanel() {
    if (GameObject* panel = GoldPanel.Get()) panel->SetActive(false);
    if (GameObject* panel = CrystalPanel.Get()) panel->SetActive(true);
    if (screens::TabButton* tab = GoldButton.Get()) tab->SetIsOn(false);
    if (screens::TabButton* tab = CrystalButton.Get()) tab->SetIsOn(true);
}

void CurrencyStoreScreenController::OnGoldToggleChanged(bool on) {
    // Switching tabs can report one toggle going off and the other on; only the one going on acts,
    // so the switch is made once.
    if (on) ActivateGoldPanel();
}

void CurrencyStoreScreenController::OnCrystalToggleChanged(bool on) {
    if (on) ActivateCrystalPanel();
}

} // namespace orrivex::services
