#include "core/rules/SocialManager.h"

#include "core/data/GameDataController.h"
#include "core/rules/AchievementList.h"
#include "core/rules/Economy.h"
#include "core/util/EventManager.h"
#include "core/util/EventName.h"
#include "engine/Log.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace orrivex {
using data::AchievementState;
using engine::Log;

SocialManager::SocialManager(GameDataController& gd, Economy& economy, Hooks h)
    : hooks(std::move(h)), gd_(gd), economy_(economy) {
    Instance = this;
}

SocialManager::~SocialManager() {
    if (Instance == this) Instance = nullptr;
}

void SocialManager::Awake() {
    Instance = this;
    if (hooks.authenticate) hooks.authenticate();
}

void SocialManager::IncrementAchievement(const std::string& achievementCategory, int steps) {
    auto tiers = AchievementList::GetAchievementsByCategory(gd_.sessionData, achievementCategory);
    for (auto& tier : tiers) {
        auto& progress = *tier.PersistentData;
        if (hooks.reportIncrement) hooks.reportIncrement(tier.StaticData->googlePlayId, steps);
        progress.currentProgress =
            static_cast<int>(std::clamp<int64_t>(int64_t(progress.currentProgress) + steps, INT_MIN, INT_MAX));
        if (progress.currentProgress >= tier.StaticData->maxProgress && progress.state == AchievementState::Active) {
            if (hooks.logEvent)
                hooks.logEvent("achievementCompleted",
                               {{"name", tier.StaticData->name}, {"category", tier.StaticData->categoryName}});
            progress.state = AchievementState::ReadyToClaim;
        }
    }
}

void SocialManager::ClaimAchievement(const std::string& achievementName, const std::string& achievementCategory) {
    auto* claimed = AchievementList::GetAchievementByName(gd_.sessionData, achievementName);
    if (!claimed) {
        Log::Error("ClaimAchievement: no achievement named \"{}\"", achievementName);
        return;
    }
    // A second tap on a row that is being rebuilt must not pay twice.
    if (claimed->PersistentData->state != AchievementState::ReadyToClaim) {
        Log::Warning("ClaimAchievement: \"{}\" is not ready to claim", achievementName);
        return;
    }
    claimed->PersistentData->state = AchievementState::Claimed;
    economy_.UpdateCrystal(claimed->StaticData->rewardAmount);

    bool previousClaimed = false;
    for (auto& tier : AchievementList::GetAchievementsByCategory(gd_.sessionData, achievementCategory)) {
        auto& progress = *tier.PersistentData;
        if (previousClaimed && progress.state == AchievementState::Hidden)
            progress.state = progress.currentProgress >= tier.StaticData->maxProgress ? AchievementState::ReadyToClaim
                                                                                      : AchievementState::Active;
        previousClaimed = progress.state == AchievementState::Claimed;
    }

    if (hooks.logEvent) hooks.logEvent("achievementClaimed", {{"name", achievementName}, {"category", achievementCategory}});
    util::EventManager::TriggerEvent(util::EventName::AchievementsUpdated);
}

} // namespace orrivex
