/*
 * Shows the new level with its crystal reward and makes sure that reward is paid once per showing,
 * however the screen ends. OnEnable resets rewardPaid_ and rebuilds the reward line; HideScreen,
 * OnDisable and OnApplicationQuit all go through PayReward, where the first one to arrive pays.
 */
#include "screens/progress/PlayerLevelUpScreenController.h"

#include "core/data/GameDataController.h"
#include "core/data/SaveMoment.h"
#include "core/data/StaticData.h"
#include "core/util/SceneLookup.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "screens/progress/ScreenSupport.h"

namespace orrivex::screens {

using core::GameDataController;

using namespace engine;

void PlayerLevelUpScreenController::OnEnable() {
    BaseScreenController::OnEnable();
    rewardPaid_ = false;
    GameDataController* gd = GameDataController::Instance;
    levelText = core::util::RequireComponent<ui::Label>(gameObject(), "Center/LevelText");
    rewardsContainer = core::util::Require(gameObject(), "RewardsContainer");
    if (ui::Label* text = levelText.Get(); text && gd) text->text = std::to_string(gd->PlayerLevel());

    if (GameObject* container = rewardsContainer.Get()) {
        // Works on a copy, because detaching children alters the container's list. Without this
        // cleanup, each showing would add another reward line below the earlier ones.
        const std::vector<Transform*> old = container->transform().children();
        for (auto it = old.rbegin(); it != old.rend(); ++it) {
            (*it)->SetParent(nullptr, false);
            scene().Destroy((*it)->gameObject());
        }
        if (rewardItemTemplate && gd) {
            GameObject& line = scene().Instantiate(rewardItemTemplate, container);
            if (GameObject* icon = core::util::Require(line, "RewardIcon"))
                if (auto* image = icon->GetComponent<ui::Image>()) {
                    image->sprite = ScreenSprite("Crystal0");
                    image->preserveAspect = true;
                }
            if (GameObject* text = core::util::Require(line, "RewardText"))
                if (auto* label = text->GetComponent<ui::Label>())
                    label->text = std::to_string(gd->staticData.hardCurrencyData.playerLevelUpReward);
        }
    }
    if (auto* animator = GetComponent<Animator>()) animator->SetTrigger(StartCue);
}

void PlayerLevelUpScreenController::PayReward() {
    // Closing normally can reach this twice, from HideScreen and then from OnDisable; the flag
    // turns the second call into a no-op. It is set before the crystals are added, so a call
    // arriving during the update would not pay again either.
    if (rewardPaid_) return;
    rewardPaid_ = true;
    if (GameDataController* gd = GameDataController::Instance)
        gd->UpdateCrystal(gd->staticData.hardCurrencyData.playerLevelUpReward);
}

void PlayerLevelUpScreenController::HideScreen() {
    PayReward();
    BaseScreenController::HideScreen();
}

// Whatever else closes the screen (another screen taking over at once) must not lose the crystals.
void PlayerLevelUpScreenController::OnDisable() { PayReward(); }

// Quitting with the screen open (closing the window) pays what the close button pays, and keeps it.
void PlayerLevelUpScreenController::OnApplicationQuit() {
    // A reward already paid needs nothing more here. Otherwise the save follows the payment, so
    // that it includes the crystals, and a later OnDisable finds the flag set.
    if (rewardPaid_) return;
    PayReward();
    if (GameDataController* gd = GameDataController::Instance) gd->Save(core::data::SaveMoment::RewardClaimed);
}

} // namespace orrivex::screens
