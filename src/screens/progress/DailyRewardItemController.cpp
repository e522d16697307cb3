/*
 * Fills in one calendar entry when its owner calls UpdateWithData: day number, reward text and
 * picture. Each of the three references is checked on its own, so an entry without one of them
 * still gets the others.
 */
#include "screens/progress/DailyRewardItemController.h"

#include "core/data/RewardData.h"
#include "screens/progress/ScreenSupport.h"
#include "screens/progress/ScreenTexts.h"

namespace orrivex::screens {

using core::data::RewardType;

void DailyRewardItemController::UpdateWithData(int day, const core::data::DailyRewardData& reward) {
    if (engine::ui::Label* dayText = DayText.Get()) SetTermParameter(*dayText, "Num", day);
    if (engine::ui::Label* text = RewardText.Get()) {
        switch (reward.typeId) {
        // Gold takes its whole text from a numbered term, so a subTextId of 3 selects
        // "DailyRewardCoins3"; the other types append the amount.
        case RewardType::Gold: SetTerm(*text, "DailyRewardCoins" + std::to_string(reward.subTextId), true); break;
        case RewardType::Crystal: text->text = Translate("Crystal") + " x" + PlainNumber(reward.amount); break;
        case RewardType::Speed: text->text = Translate("Speed") + " x" + PlainNumber(reward.amount); break;
        case RewardType::LuckySpin:
            text->text = Translate("DailyRewardLuckySpin") + " x" + PlainNumber(reward.amount);
            break;
        }
    }
    if (engine::ui::Image* visual = RewardVisual.Get()) {
        visual->sprite = ScreenSprite(RewardSpriteName(reward));
        visual->preserveAspect = true;
    }
}

} // namespace orrivex::screens
