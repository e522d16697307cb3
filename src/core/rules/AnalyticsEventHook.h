// How the rules report a game event to analytics: the event's name and its own parameters, in order.
// The analytics layer adds the game-state parameters itself; an unset hook logs nothing.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace orrivex::core {

using AnalyticsParameters = std::vector<std::pair<std::string, std::string>>;
using AnalyticsEventHook = std::function<void(const std::string& eventName, const AnalyticsParameters& parameters)>;

} // namespace orrivex::core
