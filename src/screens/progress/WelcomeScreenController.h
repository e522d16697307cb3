// Welcome back: how long the player was away, how many enemies fell meanwhile and the gold that
// earned. The gold is collected plainly, twice over for free, or three times over for crystals, and
// it is paid exactly once per opening: closing the screen any way pays the plain amount if nothing was
// collected yet.
#pragma once

#include "engine/Object.h"
#include "engine/ui/Label.h"
#include "screens/base/BaseScreenController.h"
#include "screens/base/GameButton.h"

namespace orrivex::screens {

class WelcomeScreenController : public BaseScreenController {
public:
    engine::Ref<engine::ui::Label> OfflineDurationText; // parameters "Hours", "Minutes", "Seconds"
    engine::Ref<engine::ui::Label> OfflineEarningsText;
    engine::Ref<engine::ui::Label> PassedLevelText; // parameter "Count"
    engine::Ref<GameButton> CrystalButton;          // its child "CostText" shows the price
    bool rewardClaimed = false;

    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationQuit() override;
    // The double collect.
    void OnClaimDoubleButtonClicked();
    // The triple collect, for crystals.
    void OnClaimWithCrystalButtonClicked();

private:
    void ClaimOfflineEarnings(double factor);
    double earnings_ = 0;
};

} // namespace orrivex::screens
