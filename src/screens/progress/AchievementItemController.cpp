/*
 * Fills one achievement row from its data and hands a press of the claim button on to
 * SocialManager. UpdateWithData has to run first, because the claim takes its name and category
 * from the copy stored there.
 */
#include "screens/progress/AchievementItemController.h"

#include "core/rules/SocialManager.h"
#include "screens/progress/ScreenTexts.h"

#include <algorithm>

namespace orrivex::screens {

using core::SocialManager;

void AchievementItemController::UpdateWithData(const core::data::AchievementData& achievement) {
    data = achievement;
    // With either half missing the widgets keep what they showed before, although the new data is
    // already stored.
    if (!achievement.StaticData || !achievement.PersistentData) return;
    const auto& info = *achievement.StaticData;
    const auto& progress = *achievement.PersistentData;
    if (auto* description = DescriptionText.Get()) SetTerm(*description, "Ach" + info.name);
    // The cast to float avoids integer division: 3 of 4 fills 0.75 of the bar. A goal of zero or
    // less shows a full bar instead of dividing by it.
    if (auto* fill = ProgressFill.Get())
        fill->fillAmount = info.maxProgress > 0
                               ? std::clamp(float(progress.currentProgress) / float(info.maxProgress), 0.0f, 1.0f)
                               : 1.0f;
    if (auto* text = ProgressText.Get()) {
        // Progress past the goal (credited all at once) reads as the goal reached, never "5/1".
        const int shown =
            info.maxProgress > 0 ? std::min(progress.currentProgress, info.maxProgress) : progress.currentProgress;
        text->text = std::to_string(shown) + "/" + std::to_string(info.maxProgress);
    }
    if (auto* reward = RewardText.Get()) reward->text = std::to_string(info.rewardAmount);
    if (auto* claim = ClaimButton.Get())
        claim->SetInteractable(progress.state == core::data::AchievementState::ReadyToClaim);
}

void AchievementItemController::ClaimButtonClicked() {
    if (!data || !data->StaticData) return;
    // The claim raises "AchievementsUpdated", which rebuilds the list (and so this row).
    const std::string name = data->StaticData->name;
    // Name and category are local copies because a rebuild during the claim can overwrite `data`.
    const std::string category = data->StaticData->categoryName;
    if (SocialManager* social = SocialManager::Instance) social->ClaimAchievement(name, category);
}

} // namespace orrivex::screens
