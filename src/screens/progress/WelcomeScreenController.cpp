#include "screens/progress/WelcomeScreenController.h"

#include "core/data/GameDataController.h"
#include "core/data/SaveMoment.h"
#include "core/data/SessionData.h"
#include "core/data/StaticData.h"
#include "core/rules/GoldLedger.h"
#include "core/util/NumericalFormatter.h"
#include "core/util/SceneLookup.h"
#include "engine/GameObject.h"
#include "screens/progress/ScreenSupport.h"
#include "screens/progress/ScreenTexts.h"

#include <fmt/format.h>

namespace orrivex::screens {

using core::GameDataController;
using core::GoldFlow;
using core::NumericalFormatter;

using namespace engine;

void WelcomeScreenController::OnEnable() {
    BaseScreenController::OnEnable();
    rewardClaimed = false;
    GameDataController* gd = GameDataController::Instance;
    if (!gd) {
        rewardClaimed = true;
        return;
    }
    const auto& session = gd->sessionData;
    // The amount this opening pays, fixed now: a later simulation must not change what is collected.
    earnings_ = session.offlineEarnings;
    if (ui::Label* passed = PassedLevelText.Get()) SetTermParameter(*passed, "Count", session.passedLevelCount);
    if (ui::Label* duration = OfflineDurationText.Get()) {
        const long s = long(session.offlineDuration);
        SetTermParameter(*duration, "Hours", std::to_string(s / 3600));
        SetTermParameter(*duration, "Minutes", std::to_string((s % 3600) / 60));
        SetTermParameter(*duration, "Seconds", std::to_string(s % 60));
    }
    if (ui::Label* earnings = OfflineEarningsText.Get())
        earnings->text = fmt::format("+{}", NumericalFormatter::Format(earnings_));
    const int cost = gd->staticData.hardCurrencyData.offlineEarningBoostCost;
    if (GameButton* crystal = CrystalButton.Get()) {
        crystal->gameObject().SetActive(gd->PlayerCrystals() >= cost);
        if (GameObject* costText = core::util::Require(crystal->gameObject(), "CostText"))
            if (auto* label = costText->GetComponent<ui::Label>()) label->text = std::to_string(cost);
    }
}

void WelcomeScreenController::ClaimOfflineEarnings(double factor) {
    if (rewardClaimed) return;
    rewardClaimed = true;
    if (GameDataController* gd = GameDataController::Instance) gd->UpdateGold(earnings_ * factor, GoldFlow::Offline);
}

void WelcomeScreenController::OnClaimDoubleButtonClicked() {
    if (!rewardClaimed) {
        LogScreenEvent("offlineEarningsVipRewarded");
        ClaimOfflineEarnings(2.0);
    }
    OnCloseButtonClicked();
}

void WelcomeScreenController::OnClaimWithCrystalButtonClicked() {
    GameDataController* gd = GameDataController::Instance;
    if (!gd) return;
    if (!rewardClaimed) {
        const int cost = gd->staticData.hardCurrencyData.offlineEarningBoostCost;
        // The button is hidden when crystals are short; a press that still arrives must not go negative.
        if (gd->PlayerCrystals() < cost) return;
        gd->UpdateCrystal(-cost);
        ClaimOfflineEarnings(3.0);
    }
    // Once paid, a second press only closes: the crystals are not taken twice.
    OnCloseButtonClicked();
}

void WelcomeScreenController::OnDisable() { ClaimOfflineEarnings(1.0); }

// Quitting with the screen open (closing the window) pays what the close button pays, and keeps it.
void WelcomeScreenController::OnApplicationQuit() {
    if (rewardClaimed) return;
    ClaimOfflineEarnings(1.0);
    if (GameDataController* gd = GameDataController::Instance) gd->Save(core::data::SaveMoment::RewardClaimed);
}

} // namespace orrivex::screens
