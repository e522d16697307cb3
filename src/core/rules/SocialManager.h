// Advances and claims achievements. Every increment of a category advances all of its tiers and is
// mirrored to the game service's incremental achievement of each tier; a tier that reaches its target
// while visible becomes claimable, and claiming it pays its crystals and reveals the next tier.
// Nothing here saves: the changes reach the disk with the game's next save.
//
// It is created before the data controller, whose version-upgrade tasks credit achievements during
// the controller's own start-up, and so reaches the data through GameDataController::Instance.
#pragma once

#include "core/rules/AnalyticsEventHook.h"
#include "engine/Component.h"

#include <string>

namespace orrivex::core {

class SocialManager : public engine::Component {
public:
    static inline SocialManager* Instance = nullptr;

    struct Hooks {
        AnalyticsEventHook logEvent;
    };

    explicit SocialManager(Hooks hooks = {});
    ~SocialManager() override;

    Hooks hooks;

    // Activates the game service (platform::GameService::Instance) with debug logging and starts
    // signing the player in; the answer is not awaited and increments are reported either way.
    void Awake() override;

    void IncrementAchievement(const std::string& achievementCategory, int steps);
    // Only a tier that is ready to claim pays; anything else is refused with a warning.
    void ClaimAchievement(const std::string& achievementName, const std::string& achievementCategory);
};

} // namespace orrivex::core
