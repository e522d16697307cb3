#include "screens/progress/DailySpinButtonController.h"

#include "core/data/GameDataController.h"
#include "core/data/PersistentData.h"
#include "engine/GameObject.h"
#include "screens/progress/ScreenSupport.h"

namespace orrivex::screens {

using core::GameDataController;

void DailySpinButtonController::Update() {
    GameDataController* gd = GameDataController::Instance;
    engine::GameObject* badge = FreeIndicator.Get();
    if (!gd || !badge) return;
    const bool shown = gd->BonusSpinCount() > 0 || IsBeforeNow(gd->Saved().timestampData.spinResetTime.value);
    if (badge->activeSelf() != shown) badge->SetActive(shown);
}

} // namespace orrivex::screens
