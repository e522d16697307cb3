/*
 * Shows two percentages after a prestige and keeps the close button unpressable until the
 * routine's delay has passed. Disabling locks the button again, ready for the next opening.
 */
#include "screens/progress/PrestigeDoneScreen.h"

#include "core/data/GameDataController.h"
#include "screens/progress/ScreenTexts.h"

#include <cmath>

namespace orrivex::screens {

using core::GameDataController;

using namespace engine;

void PrestigeDoneScreen::OnEnable() {
    BaseScreenController::OnEnable();
    if (GameButton* close = CloseButton.Get()) close->SetInteractable(false);
    StartRoutine(ButtonRoutine());
    if (ui::Label* description = Description.Get(); description && GameDataController::Instance) {
        GameDataController& gd = *GameDataController::Instance;
        // What the next prestige adds, and the bonus every ballista has now.
        SetTermParameter(*description, "BoostPercentage", int(std::lrint(gd.CalculatePrestigeBonusPercentage())));
        // The multiplier counts the base damage as 1.0, so only the part above it is bonus: 1.15
        // gives 15. In float that product falls just under 15, so a plain int cast would show 14.
        const float multiplier = gd.WeaponsDamageMultiplier();
        SetTermParameter(*description, "DamageBonus", int(std::lrint((multiplier - 1.0f) * 100.0f)));
    }
}

void PrestigeDoneScreen::OnDisable() {
    if (GameButton* close = CloseButton.Get()) close->SetInteractable(false);
}

Routine PrestigeDoneScreen::ButtonRoutine() {
    co_await WaitSeconds{ButtonDelay};
    if (GameButton* close = CloseButton.Get()) close->SetInteractable(true);
}

} // namespace orrivex::screens
