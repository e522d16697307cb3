/*
 * Rechecks each frame whether to show the free badge, which needs an available ad, enough merge
 * progress and a finished cooldown.
 */
#include "screens/progress/WeaponStoreButtonController.h"

#include "core/data/GameDataController.h"
#include "core/rules/CorePorts.h"
#include "core/util/PortLookup.h"
#include "core/util/SceneLookup.h"
#include "engine/GameObject.h"
#include "screens/progress/ScreenSupport.h"

namespace orrivex::screens {

using core::AdAvailabilityPort;
using core::GameDataController;

void WeaponStoreButtonController::Awake() {
    if (!freeImage.Get()) freeImage = core::util::Require(gameObject(), "FreeBg");
}

void WeaponStoreButtonController::Update() {
    gd = GameDataController::Instance;
    engine::GameObject* badge = freeImage.Get();
    if (!badge || !gd) return;
    auto* ads = core::util::FindPortInScene<AdAvailabilityPort>();
    // The free row lies three levels below the best merge. At 4 that would be level 1, which sells
    // for gold, so the first free offer comes at 5, for level 2.
    const bool shown = ads && ads->IsAdAvailable() && gd->MaxMergeLevel() > 4 && IsBeforeNow(gd->BuyWeaponWithAdTime());
    if (badge->activeSelf() != shown) badge->SetActive(shown);
}

} // namespace orrivex::screens
