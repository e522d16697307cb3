/*
 * Queues reward requests, presents one per opening and pays it when the screen is disabled. The
 * button handlers do not pay: they hide the screens, the increased claim after tripling the
 * amount, and OnDisable then calls Pay. The rewardClaimed flag ties the paths together, so closing
 * and quitting cannot both pay the same reward. A request must be queued with UpdateWithData
 * before the screen is enabled, otherwise that opening has nothing to present.
 */
#include "screens/progress/ClaimRewardScreenController.h"

#include "core/data/GameDataController.h"
#include "core/data/SaveMoment.h"
#include "core/rules/RewardManager.h"
#include "core/rules/SocialManager.h"
#include "core/util/NumericalFormatter.h"
#include "core/util/SceneLookup.h"
#include "engine/i18n/Localize.h"
#include "engine/GameObject.h"
#include "screens/base/ScreenManager.h"
#include "screens/progress/ScreenSupport.h"
#include "screens/progress/ScreenTexts.h"

namespace orrivex::screens {

using core::GameDataController;
using core::NumericalFormatter;
using core::RewardManager;
using core::SocialManager;
using services::SfxType;

using namespace engine;
using core::data::RewardType;

namespace {

// Converts a gold amount for the current enemy level; without a reward manager the amount is shown
// as it is.
double GoldWorth(double amount) {
    return RewardManager::Instance ? RewardManager::Instance->GetRewardAmount(amount, RewardManager::CurrentEnemyLevel)
                                   : amount;
}

void HideAll() {
    if (ScreenManager* manager = ScreenManager::Instance) manager->HideAllScreens();
}

} // namespace

void ClaimRewardScreenController::UpdateWithData(const core::data::RewardData& data, bool withAd,
                                                 const char* titleTerm) {
    // A null title falls back to RewardTitle. Only the pointer is stored, so the title's text must
    // live until the request is presented, as a string literal does.
    pending_.push_back({data, withAd, titleTerm ? titleTerm : RewardTitle});
    PlaySound(SfxType::Reward, 0.3f);
}

void ClaimRewardScreenController::Present(const Request& request) {
    reward = request.reward;
    // Clearing the flag is what lets Pay act on this reward.
    rewardClaimed = false;
    if (GameObject* container = IncreasedRewardContainer.Get()) container->SetActive(request.withAd);
    if (auto* title = core::util::RequireComponent<Localize>(gameObject(), "Panel/TitleBg/Title"))
        title->SetTerm(request.titleTerm);
    // Crystals are shown as a plain number, gold after conversion by GoldWorth; another reward
    // type leaves the old text in place.
    if (ui::Label* text = RewardText.Get()) {
        if (reward->typeId == RewardType::Crystal)
            text->text = PlainNumber(reward->amount) + " " + Translate("Crystal");
        else if (reward->typeId == RewardType::Gold)
            text->text = NumericalFormatter::Format(GoldWorth(reward->amount)) + " " + Translate("Coins");
    }
    // The factor has to match the one in OnIncreasedClaimButtonClicked, or the label would promise
    // a different amount. The tripling comes before the conversion: 50 is converted as 150.
    if (ui::Label* text = IncreasedRewardText.Get())
        text->text = NumericalFormatter::Format(GoldWorth(3.0 * reward->amount));
    if (ui::Image* visual = RewardVisual.Get()) {
        visual->sprite = ScreenSprite(RewardSpriteName(*reward));
        visual->preserveAspect = true;
    }
}

void ClaimRewardScreenController::OnEnable() {
    BaseScreenController::OnEnable();
    if (pending_.empty()) {
        // Opened with nothing asked for: nothing to pay.
        reward.reset();
        rewardClaimed = true;
        return;
    }
    // Present copies the reward out of the queue entry, so the entry can be removed only
    // afterwards.
    Present(pending_.front());
    pending_.pop_front();
}

void ClaimRewardScreenController::OnClaimButtonClicked() { HideAll(); }

void ClaimRewardScreenController::OnIncreasedClaimButtonClicked() {
    if (rewardClaimed || !reward) return;
    LogScreenEvent("increasedGiftAmountVipRewarded");
    // Has to happen before HideAll, because closing the screen pays whatever amount is stored: 50
    // becomes 150 here.
    reward->amount *= 3.0;
    HideAll();
}

void ClaimRewardScreenController::OnDisable() { Pay(); }

// Quitting with the screen open (closing the window) pays what the claim button pays, and keeps it.
void ClaimRewardScreenController::OnApplicationQuit() {
    // Leaves before the save too, so quitting with nothing left to pay writes nothing from here.
    if (rewardClaimed || !reward) return;
    Pay();
    // Saved after Pay, so the save is made with the reward already claimed.
    if (GameDataController* gd = GameDataController::Instance) gd->Save(core::data::SaveMoment::RewardClaimed);
}

void ClaimRewardScreenController::Pay() {
    if (rewardClaimed || !reward) return;
    // Set before the calls below, so that a further Pay, from one of them or from OnDisable after
    // a quit, finds nothing to do.
    rewardClaimed = true;
    LogScreenEvent("giftClaimed");
    if (SocialManager* social = SocialManager::Instance) social->IncrementAchievement("GiftChest", 1);
    if (RewardManager* rewards = RewardManager::Instance)
        rewards->ClaimReward(*reward, false, RewardManager::CurrentEnemyLevel);
}

} // namespace orrivex::screens
