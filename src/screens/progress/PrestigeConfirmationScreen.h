// Asks the player to confirm a prestige and states the damage bonus it brings. Its buttons appear
// only 2 s after each opening, so that the text is read before anything is pressed.
#pragma once

#include "engine/Object.h"
#include "engine/ui/Label.h"
#include "screens/base/BaseScreenController.h"
#include "screens/base/GameButton.h"

namespace orrivex::screens {

class PrestigeConfirmationScreen : public BaseScreenController {
public:
    static constexpr float ButtonDelay = 2.0f;

    // The description, with the term parameter "BoostPercentage".
    engine::Ref<engine::ui::Label> Description;
    engine::Ref<GameButton> PrestigeButton;
    engine::Ref<GameButton> ContinueGameButton;

    void OnEnable() override;
    void OnDisable() override;
    // Resets the run (the game controller shows the result a second later) and closes the screens.
    void OnPrestigeConfirmationButtonClicked();

private:
    engine::Routine ButtonRoutine();
    void ShowButtons(bool shown);
};

} // namespace orrivex::screens
