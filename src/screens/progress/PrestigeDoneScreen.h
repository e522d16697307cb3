// The prestige's result: the damage bonus the new prestige count brings. Its close button can be
// pressed only 2 s after each opening.
#pragma once

#include "engine/Object.h"
#include "engine/ui/Label.h"
#include "screens/base/BaseScreenController.h"
#include "screens/base/GameButton.h"

namespace orrivex::screens {

class PrestigeDoneScreen : public BaseScreenController {
public:
    static constexpr float ButtonDelay = 2.0f;

    engine::Ref<engine::ui::Label> Description; // term parameter "BoostPercentage"
    engine::Ref<GameButton> CloseButton;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine ButtonRoutine();
};

} // namespace orrivex::screens
