// Shown when the player's level goes up: the new level and the crystals it brings, paid when the
// screen closes (once per opening, however it closes).
#pragma once

#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/ui/Label.h"
#include "screens/base/BaseScreenController.h"

namespace orrivex::screens {

class PlayerLevelUpScreenController : public BaseScreenController {
public:
    static constexpr const char* StartCue = "Start";

    engine::Ref<engine::ui::Label> levelText;         // "Center/LevelText"
    engine::Ref<engine::GameObject> rewardsContainer; // "RewardsContainer"
    // One reward line, with a picture "RewardIcon" and a text "RewardText".
    engine::Template rewardItemTemplate;

    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationQuit() override;
    void HideScreen() override;

private:
    void PayReward();
    bool rewardPaid_ = true;
};

} // namespace orrivex::screens
