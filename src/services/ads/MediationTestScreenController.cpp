/*
 * Fills the window with one row for each label and value the advertising service lists, rebuilding
 * the rows whenever it is enabled, and closes the service's test tool before hiding itself.
 */
#include "services/ads/MediationTestScreenController.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Label.h"
#include "platform/AdvertisingService.h"

#include <vector>

namespace orrivex::services {

using namespace engine;

void MediationTestScreenController::OnEnable() {
    UpdateWithListing();
    BaseScreenController::OnEnable();
}

void MediationTestScreenController::UpdateWithListing() {
    GameObject* container = Container.Get();
    if (!container) return;
    // Copied, because destroying children may change the container's own list during the loop.
    const std::vector<Transform*> old = container->transform().children();
    for (Transform* child : old) scene().Destroy(child->gameObject());
    platform::AdvertisingService* sdk = platform::AdvertisingService::Instance;
    // The old rows are already gone here, so without a service or a template the window is left
    // empty.
    if (!sdk || !rowTemplate) return;
    for (const auto& [label, value] : sdk->TestSuiteListing()) {
        GameObject& row = scene().Instantiate(rowTemplate, container);
        std::vector<engine::ui::Label*> labels = row.GetComponentsInChildren<engine::ui::Label>(true);
        if (labels.size() > 0) labels[0]->text = label;
        if (labels.size() > 1) labels[1]->text = value;
    }
}

void MediationTestScreenController::HideScreen() {
    if (platform::AdvertisingService* sdk = platform::AdvertisingService::Instance) sdk->CloseMediationTestSuite();
    BaseScreenController::HideScreen();
}

} // namespace orrivex::services
