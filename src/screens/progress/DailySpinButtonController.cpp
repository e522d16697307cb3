/*
 * Re-evaluates the badge every frame, because the reset time can pass while the button is on
 * display, and calls SetActive just when the state changes.
 */
#include "screens/progress/DailySpinButtonController.h"

#include "core/data/GameDataController.h"
#include "engine/GameObject.h"
#include "screens/progress/ScreenSupport.h"

namespace orrivex::screens {

using core::GameDataController;

void DailySpinButtonController::Update() {
    GameDataController* gd = GameDataController::Instance;
    engine::GameObject* badge = FreeIndicator.Get();
    if (!gd || !badge) return;
    const bool shown = gd->BonusSpinCount() > 0 || IsBeforeNow(gd->SpinResetTime());
    if (badge->activeSelf() != shown) badge->SetActive(shown);
}

} // namespace orrivex::screens
