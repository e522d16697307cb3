#include "screens/progress/PrestigeDoneScreen.h"

#include "core/data/GameDataController.h"
#include "screens/progress/ScreenTexts.h"

#include <cmath>

namespace orrivex::screen {

using namespace engine;

void PrestigeDoneScreen::OnEnable() {
    BaseScreenController::OnEnable();
    if (GameButton* close = CloseButton.Get()) close->SetInteractable(false);
    StartRoutine(ButtonRoutine());
    if (ui::Label* description = Description.Get(); description && GameDataController::Instance)
        SetTermParameter(*description, "BoostPercentage",
                         int(std::lrint(GameDataController::Instance->CalculatePrestigeBonusPercentage())));
}

void PrestigeDoneScreen::OnDisable() {
    if (GameButton* close = CloseButton.Get()) close->SetInteractable(false);
}

Routine PrestigeDoneScreen::ButtonRoutine() {
    co_await WaitSeconds{ButtonDelay};
    if (GameButton* close = CloseButton.Get()) close->SetInteractable(true);
}

} // namespace orrivex::screen
