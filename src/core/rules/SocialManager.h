// Advances and claims achievements. Every increment of a category advances all of its tiers and is
// mirrored to the game service's incremental achievement of each tier; a tier that reaches its target
// while visible becomes claimable, and claiming it pays its crystals and reveals the next tier.
// Nothing here saves: the changes reach the disk with the game's next save.
#pragma once

#include "core/rules/AnalyticsEventHook.h"
#include "engine/Component.h"

#include <functional>
#include <string>

namespace orrivex {

class Economy;
class GameDataController;

class SocialManager : public engine::Component {
public:
    static inline SocialManager* Instance = nullptr;

    struct Hooks {
        // Configures the game-service client and starts signing the player in; the result is not
        // awaited and increments are reported either way.
        std::function<void()> authenticate;
        // Increments one game-service achievement; its answer is not used.
        std::function<void(const std::string& achievementId, int steps)> reportIncrement;
        AnalyticsEventHook logEvent;
    };

    // Registers as Instance at once: the data controller's upgrade tasks increment during start-up.
    SocialManager(GameDataController& gd, Economy& economy, Hooks hooks = {});
    ~SocialManager() override;

    Hooks hooks;

    void Awake() override;

    void IncrementAchievement(const std::string& achievementCategory, int steps);
    // Only a tier that is ready to claim pays; anything else is refused with a warning.
    void ClaimAchievement(const std::string& achievementName, const std::string& achievementCategory);

private:
    GameDataController& gd_;
    Economy& economy_;
};

} // namespace orrivex
