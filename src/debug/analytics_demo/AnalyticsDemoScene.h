// Builds the analytics test scene: an event system, a pixel-sized canvas with the demo's buttons and
// label at their places from the top-left corner, and the demo component.
#pragma once

#include <string>

namespace orrivex::engine {
class Runtime;
}

namespace orrivex::debug {

class AnalyticsDemo;

// Returns the demo component.
AnalyticsDemo& BuildAnalyticsDemoScene(engine::Runtime& runtime);

} // namespace orrivex::debug
