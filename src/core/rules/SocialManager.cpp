/*
 * Moves achievement tiers through their states, writing into the persistent records reached
 * through GameDataController. Awake publishes the instance and starts the game service.
 * IncrementAchievement adds steps to the tiers of a category and turns Active into ReadyToClaim at
 * the target; ClaimAchievement turns ReadyToClaim into Claimed, credits the crystals and unhides
 * the tier that follows. Both return without effect while there is no data controller.
 */
#include "core/rules/SocialManager.h"

#include "core/data/AchievementData.h"
#include "core/data/GameDataController.h"
#include "core/util/EventManager.h"
#include "core/util/EventName.h"
#include "engine/Log.h"
#include "platform/GameService.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace orrivex::core {
using data::AchievementState;
using engine::Log;

SocialManager::SocialManager(Hooks h) : hooks(std::move(h)) {}

SocialManager::~SocialManager() {
    // Another instance may have taken over the pointer by now, and then it must stay set.
    if (Instance == this) Instance = nullptr;
}

void SocialManager::Awake() {
    Instance = this;
    auto* service = platform::GameService::Instance;
    if (!service) {
        Log::Warning("SocialManager: no game service; achievements are kept in the saved game only");
        return;
    }
    service->Activate(/*debugLogging=*/true);
    // The callback captures nothing, so it does not depend on this component still existing when
    // the answer comes.
    service->Authenticate([](bool success, const std::string& message) {
        if (!success) Log::Info("SocialManager: game-service sign-in failed: {}", message);
    });
}

void SocialManager::IncrementAchievement(const std::string& achievementCategory, int steps) {
    auto* gd = GameDataController::Instance;
    if (!gd) return;
    auto tiers = gd->GetAchievementsByCategory(achievementCategory);
    for (auto& tier : tiers) {
        auto& progress = *tier.PersistentData;
        if (auto* service = platform::GameService::Instance)
            service->IncrementAchievement(tier.StaticData->googlePlayId, steps, nullptr);
        // Added in 64 bits and clamped, as int overflow is undefined: 2147483640 plus 100 stops at
        // 2147483647.
        progress.currentProgress =
            static_cast<int>(std::clamp<int64_t>(int64_t(progress.currentProgress) + steps, INT_MIN, INT_MAX));
        // A Hidden tier gathers progress but keeps its state. Testing for Active also means that
        // later steps past the target do not log the completion again.
        if (progress.currentProgress >= tier.StaticData->maxProgress && progress.state == AchievementState::Active) {
            if (hooks.logEvent)
                hooks.logEvent("achievementCompleted",
                               {{"name", tier.StaticData->name}, {"category", tier.StaticData->categoryName}});
            progress.state = AchievementState::ReadyToClaim;
        }
    }
}

void SocialManager::ClaimAchievement(const std::string& achievementName, const std::string& achievementCategory) {
    auto* gd = GameDataController::Instance;
    if (!gd) return;
    auto* claimed = gd->GetAchievementByName(achievementName);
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
    gd->UpdateCrystal(claimed->StaticData->rewardAmount);

    bool previousClaimed = false;
    // Unhides a tier only when the one just before it is Claimed, so the order of the returned
    // tiers matters. With Claimed, Hidden at 120 of 100, Hidden, the second becomes ReadyToClaim
    // and the third stays Hidden.
    for (auto& tier : gd->GetAchievementsByCategory(achievementCategory)) {
        auto& progress = *tier.PersistentData;
        if (previousClaimed && progress.state == AchievementState::Hidden)
            progress.state = progress.currentProgress >= tier.StaticData->maxProgress ? AchievementState::ReadyToClaim
                                                                                      : AchievementState::Active;
        previousClaimed = progress.state == AchievementState::Claimed;
    }

    if (hooks.logEvent)
        hooks.logEvent("achievementClaimed", {{"name", achievementName}, {"category", achievementCategory}});
    // Raised after the states have changed, so listeners read the new ones.
    util::EventManager::TriggerEvent(util::EventName::AchievementsUpdated);
}

} // namespace orrivex::core
