/*
 * Connects the game's event and test-group hooks to the static calls of AnalyticsManager, so a
 * hook holds no pointer to a manager.
 */
#include "analytics/game/GameAnalytics.h"

#include "analytics/game/AnalyticsEvents.h"
#include "engine/GameObject.h"

namespace orrivex::analytics {

using core::AnalyticsEventHook;
using core::AnalyticsParameters;

AnalyticsManager& AddAnalytics(engine::GameObject& host) { return host.AddComponent<AnalyticsManager>(); }

AnalyticsEventHook MakeAnalyticsEventHook() {
    return [](const std::string& eventName, const AnalyticsParameters& parameters) {
        orrivex::analytics::Parameters typed;
        // Each value arrives as text and gets its kind from its key and text; the caller's map
        // stays unchanged.
        for (const auto& [key, text] : parameters) typed.Set(key, AnalyticsEvents::TypedParameter(key, text));
        AnalyticsManager::LogEvent(eventName, std::move(typed));
    };
}

std::function<int()> MakeABGroupReader(std::string testName) {
    return [name = std::move(testName)] { return AnalyticsManager::ABGroup(name); };
}

} // namespace orrivex::analytics
