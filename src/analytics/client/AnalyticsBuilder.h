// Configures the analytics client: the game sets its A/B tests and log level, then Build fills in
// the app's identity and the collector from the build settings and initialises the client.
#pragma once

#include "analytics/client/Settings.h"

#include <vector>

namespace orrivex::analytics {

class AnalyticsBuilder {
public:
    AnalyticsBuilder& SetAbTests(std::vector<ABTest> tests);
    AnalyticsBuilder& SetLogLevel(LogLevel level);
    // Package identifier, version and device identifier from the app's identity; collector host and
    // certificate file from the build settings (analytics.collectorHost, analytics.caFile); then Init.
    void Build();

    Settings& GetSettings() { return settings_; }
    const Settings& GetSettings() const { return settings_; }

private:
    Settings settings_;
};

} // namespace orrivex::analytics
