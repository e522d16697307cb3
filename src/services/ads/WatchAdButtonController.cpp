/*
 * Hides the watch button and shows the claim button each time the object is enabled, skipping
 * either one that is not set.
 */
#include "services/ads/WatchAdButtonController.h"

namespace orrivex::services {

void WatchAdButtonController::OnEnable() {
    if (engine::GameObject* watch = WatchAdButton.Get()) watch->SetActive(false);
    if (engine::GameObject* claim = ClaimButton.Get()) claim->SetActive(true);
}

} // namespace orrivex::services
