/*
 * Each setter writes straight into settings_ and returns the builder for chaining, so whatever the
 * game sets has to be in place before Build passes settings_ to Init.
 */
#include "analytics/client/AnalyticsBuilder.h"

#include "analytics/client/Analytics.h"
#include "analytics/client/CollectorSettings.h"
#include "engine/AppInfo.h"
#include "engine/Settings.h"

namespace orrivex::analytics {

AnalyticsBuilder& AnalyticsBuilder::SetAbTests(std::vector<ABTest> tests) {
    settings_.ABTests = std::move(tests);
    return *this;
}

AnalyticsBuilder& AnalyticsBuilder::SetLogLevel(LogLevel level) {
    settings_.LogLevel = level;
    return *this;
}

void AnalyticsBuilder::Build() {
    // Without an AppInfo instance these three fields keep what settings_ already held.
    if (auto* app = orrivex::engine::AppInfo::Instance) {
        settings_.BundleIdentifier = app->packageId;
        settings_.BundleVersion = app->version;
        settings_.DeviceIdentifier = app->deviceId;
    }
    if (auto* build = orrivex::engine::Settings::Instance) {
        CollectorSettings collector = CollectorSettings::FromBuildSettings(*build);
        // Empty text or a timeout of 0 or less counts as not configured: with timeoutSeconds 0, a
        // RequestTimeoutSeconds set earlier through GetSettings stays.
        if (!collector.host.empty()) settings_.CollectorHost = collector.host;
        if (!collector.caFile.empty()) settings_.CaFile = collector.caFile;
        if (collector.timeoutSeconds > 0) settings_.RequestTimeoutSeconds = collector.timeoutSeconds;
    }
    Analytics::Init(settings_);
}

} // namespace orrivex::analytics
