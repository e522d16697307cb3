// The screen that opens when the castle has fallen: revive at the same wave (the claim button), or
// three waves back (the penalty button, or by itself after a ten-second countdown). Either way the
// enemy hears "Revive" or "ReviveWithLevelPenalty" once per opening and resets the castle.
#pragma once

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Label.h"
#include "screens/base/BaseScreenController.h"

namespace orrivex::screens {

class DefeatScreenController : public BaseScreenController {
public:
    static constexpr int CountdownSeconds = 10;
    static constexpr int WavePenalty = 3;

    // The claim button's label: term with "Num" = the current wave.
    engine::Ref<engine::ui::Label> ClaimText;
    // The penalty button's label: "Num" = the wave after the penalty, "Seconds" = the countdown.
    engine::Ref<engine::ui::Label> ReviveWithPenaltyText;

    bool grantRewardNextFrame = false;
    bool rewardGranted = false;

    // Queues the screen through the screen manager.
    static void ShowDefeatScreen();

    void OnEnable() override;
    void Update() override;
    // The back key closes the screen too; it then counts as the revive with the penalty, so the
    // castle is never left lost with no way back.
    void HideScreen() override;

    void OnClaimButtonClicked();
    void OnReviveWithPenaltyButtonClicked() { ReviveWithPenalty(); }
    void ReviveWithAd();
    void ReviveWithPenalty();

    // The countdown shown now (10 down to 0).
    int SecondsLeft() const { return secondsLeft_; }

private:
    engine::Routine ReviveTimerRoutine();
    engine::Routine CloseWhenClosableRoutine();
    // Once per opening; `close` closes the screen afterwards (not when the screen is closing already).
    void Revive(bool withPenalty, bool close);
    void SetSeconds(int seconds);

    engine::RoutineHandle reviveTimerRoutine_;
    int secondsLeft_ = CountdownSeconds;
};

} // namespace orrivex::screens
