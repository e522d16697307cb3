/*
 * Holds back both buttons of a prestige prompt until a delay has run. Enabling hides them, starts
 * the timed routine and fills in the bonus percentage; disabling hides them again, so the next
 * opening starts without them. Confirming hands the work to the game controller found by tag, then
 * hides the screens.
 */
#include "screens/progress/PrestigeConfirmationScreen.h"

#include "core/data/GameDataController.h"
#include "core/game/GameController.h"
#include "core/util/PortLookup.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "screens/base/ScreenManager.h"
#include "screens/progress/ScreenTexts.h"

#include <cmath>

namespace orrivex::screens {

using core::GameController;
using core::GameDataController;

using namespace engine;

void PrestigeConfirmationScreen::ShowButtons(bool shown) {
    for (GameButton* button : {PrestigeButton.Get(), ContinueGameButton.Get()})
        if (button) button->gameObject().SetActive(shown);
}

void PrestigeConfirmationScreen::OnEnable() {
    BaseScreenController::OnEnable();
    ShowButtons(false);
    StartRoutine(ButtonRoutine());
    // Rounds to the nearest whole percent: 12.6 shows as 13, where a bare int cast would show 12.
    if (ui::Label* description = Description.Get(); description && GameDataController::Instance)
        SetTermParameter(*description, "BoostPercentage",
                         int(std::lrint(GameDataController::Instance->CalculatePrestigeBonusPercentage())));
}

void PrestigeConfirmationScreen::OnDisable() { ShowButtons(false); }

Routine PrestigeConfirmationScreen::ButtonRoutine() {
    co_await WaitSeconds{ButtonDelay};
    ShowButtons(true);
}

void PrestigeConfirmationScreen::OnPrestigeConfirmationButtonClicked() {
    if (auto* controller = core::util::FindPortOnTagged<GameController>("GameController")) controller->Prestige();
    else Log::Warning("PrestigeConfirmationScreen: no game controller to carry out the prestige");
    // Runs whether or not a controller was found, so a failed lookup still closes the prompt.
    if (ScreenManager* manager = ScreenManager::Instance) manager->HideAllScreens();
}

} // namespace orrivex::screens
