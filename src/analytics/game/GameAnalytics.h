// How the game scene takes analytics on board:
//
//     auto& data = scene.CreateObject("GameData");
//     AddCoreComponents(data, core);                    // core.logEvent = MakeAnalyticsEventHook()
//     AddAnalytics(scene.CreateObject("Analytics"));    // before anything else logs an event
//     controller.hooks.logEvent = MakeAnalyticsEventHook();
//     controller.hooks.optimalPriceGroup = MakeABGroupReader(AnalyticsManager::OptimalPriceTest);
//
// The hook resolves the manager at each call, so it may be handed out before the manager exists;
// events given to it before the client runs are reported by the client and not kept.
#pragma once

#include "analytics/game/AnalyticsManager.h"
#include "core/rules/AnalyticsEventHook.h"

#include <functional>
#include <string>

namespace orrivex::engine {
class GameObject;
}

namespace orrivex::analytics {

using core::AnalyticsEventHook;

// Adds the manager to `host`; its creation initialises the analytics client.
AnalyticsManager& AddAnalytics(engine::GameObject& host);

// A hook for the core's, the game controller's and the screen manager's events: logs through
// AnalyticsManager::LogEvent, with the own parameters in their kinds (see AnalyticsEvents).
AnalyticsEventHook MakeAnalyticsEventHook();

// Reads the player's group in that test each time it is called (0: not in the test).
std::function<int()> MakeABGroupReader(std::string testName);

} // namespace orrivex::analytics
