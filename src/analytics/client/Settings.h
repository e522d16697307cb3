// What the client is configured with. The builder creates one and fills the app's identity; the
// game may change the A/B tests, the log level and the initial user properties before Build.
// The push interval grows by a second with every failed upload and returns to its first value after
// a successful one.
#pragma once

#include "analytics/client/ABTest.h"
#include "analytics/client/LogLevel.h"
#include "analytics/client/Value.h"

#include <string>
#include <vector>

namespace orrivex::analytics {

class Settings {
public:
    float PushInterval = 3.0f; // seconds between the starts of two uploads
    std::string BundleIdentifier;
    std::string BundleVersion;
    std::string DeviceIdentifier;
    ::orrivex::analytics::LogLevel LogLevel = ::orrivex::analytics::LogLevel::WARNING;
    std::vector<ABTest> ABTests;
    // The collector's host (with an optional ":port"); events go to https://host/eventv5. Empty: the
    // events stay queued on the device.
    std::string CollectorHost;
    // A PEM file of extra trusted certificate authorities, for a collector with its own certificate.
    std::string CaFile;
    // How long an upload may take before it counts as failed (a collector that never answers).
    long RequestTimeoutSeconds = 30;
    // How long (real seconds) a logged event may wait before the event log file holds it too, with or
    // without a collector, so that a crash loses at most that much.
    float EventLogSaveSeconds = 2.0f;
    // The most events the pending list and its file keep (about 1 KB each); beyond it the oldest go,
    // with a warning, so that a collector that never takes them cannot fill the device.
    int MaxPendingEvents = 5000;

    // User properties written at initialisation; fill the map itself.
    Parameters& InitProperties() { return initProperties_; }
    const Parameters& InitProperties() const { return initProperties_; }

    // Whether a message of this severity is written at the configured level.
    bool Allows(::orrivex::analytics::LogLevel severity) const { return LogLevel <= severity; }

private:
    Parameters initProperties_;
};

} // namespace orrivex::analytics
