/*
 * Offers a revive after a defeat, either in full or with a wave penalty, and chooses the penalty
 * when the countdown runs out or the screen is closed unanswered. The buttons, the timer and
 * HideScreen all end in Revive, which fires the event for the rest of the game, and rewardGranted
 * lets that happen once per opening.
 */
#include "screens/defeat/DefeatScreenController.h"

#include "core/data/GameDataController.h"
#include "core/util/EventManager.h"
#include "core/util/EventName.h"
#include "engine/GameTime.h"
#include "engine/Log.h"
#include "engine/i18n/Localize.h"
#include "screens/base/ScreenManager.h"
#include "screens/progress/ScreenSupport.h"

#include <algorithm>

namespace orrivex::screens {

using core::GameDataController;

using namespace engine;

void DefeatScreenController::ShowDefeatScreen() {
    if (ScreenManager* manager = ScreenManager::Instance)
        if (!manager->ShowScreen<DefeatScreenController>())
            Log::Warning("ShowDefeatScreen: the scene has no defeat screen");
}

// The same object is shown for every defeat, so the flags of the previous one are reset before the
// new countdown starts.
void DefeatScreenController::OnEnable() {
    BaseScreenController::OnEnable();
    rewardGranted = false;
    grantRewardNextFrame = false;
    const auto* gd = GameDataController::Instance;
    const int wave = gd ? gd->EnemyLevel() : 1;
    if (ui::Label* claim = ClaimText.Get()) Localize::On(*claim).SetParameter("Num", wave);
    // A wave no greater than WavePenalty shows as 1, not as zero or less.
    if (ui::Label* penalty = ReviveWithPenaltyText.Get())
        Localize::On(*penalty).SetParameter("Num", std::max(1, wave - WavePenalty));
    SetSeconds(CountdownSeconds);
    reviveTimerRoutine_ = StartRoutine(ReviveTimerRoutine());
}

// Carries out the claim from the update loop instead of inside the click handler; the flag is
// cleared first so that it runs once.
void DefeatScreenController::Update() {
    if (!grantRewardNextFrame) return;
    grantRewardNextFrame = false;
    ReviveWithAd();
}

void DefeatScreenController::OnClaimButtonClicked() {
    LogScreenEvent("reviveVipRewarded");
    grantRewardNextFrame = true;
}

void DefeatScreenController::ReviveWithAd() { Revive(false, true); }
void DefeatScreenController::ReviveWithPenalty() { Revive(true, true); }

void DefeatScreenController::Revive(bool withPenalty, bool close) {
    if (rewardGranted) return;
    rewardGranted = true;
    const int frame = GameTime::Instance ? GameTime::Instance->frameCount : 0;
    Log::Info("{}{}", withPenalty ? "ReviveWithPenalty: " : "ReviveWithAd: ", frame);
    // Stopped so that the countdown does not go on after the player has chosen.
    StopRoutine(reviveTimerRoutine_);
    core::util::EventManager::TriggerEvent(withPenalty ? core::util::EventName::ReviveWithLevelPenalty
                                                       : core::util::EventName::Revive);
    // A revive pressed while the screen still opens closes it as soon as it may, instead of leaving
    // a screen whose buttons no longer do anything.
    if (!close) return;
    ScreenManager* manager = ScreenManager::Instance;
    // OnCloseButtonClicked does nothing while the screen is not closable, so a close asked for
    // during the opening has to wait.
    if (manager && !manager->ScreenClosable) StartRoutine(CloseWhenClosableRoutine());
    else OnCloseButtonClicked();
}

void DefeatScreenController::HideScreen() {
    // Closing without a choice counts as the revive with penalty. Passing false for close keeps
    // Revive from hiding the screen itself, since the base call below already does.
    if (!rewardGranted) Revive(true, false);
    BaseScreenController::HideScreen();
}

Routine DefeatScreenController::CloseWhenClosableRoutine() {
    // Also ends when the manager is gone, as nothing would set the flag any more.
    co_await WaitUntil{[] { return !ScreenManager::Instance || ScreenManager::Instance->ScreenClosable; }};
    OnCloseButtonClicked();
}

Routine DefeatScreenController::ReviveTimerRoutine() {
    int t = CountdownSeconds;
    while (true) {
        co_await WaitSeconds{1.0f};
        --t;
        // The label reaches 0 before the penalty is applied.
        SetSeconds(t);
        if (t <= 0) {
            ReviveWithPenalty();
            co_return;
        }
    }
}

void DefeatScreenController::SetSeconds(int seconds) {
    secondsLeft_ = seconds;
    if (ui::Label* penalty = ReviveWithPenaltyText.Get()) Localize::On(*penalty).SetParameter("Seconds", seconds);
}

} // namespace orrivex::screens
