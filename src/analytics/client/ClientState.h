// Everything the analytics client keeps for the life of the process. Only Analytics touches it; it
// lives in its own header so that the parts of the client can share it without a web of friends.
#pragma once

#include "analytics/client/AdvertisingIdListeners.h"
#include "analytics/client/AnalyticsBuilder.h"
#include "analytics/client/EventUploader.h"
#include "analytics/client/Settings.h"
#include "analytics/client/Value.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Orrivex::Analytics {

class AnalyticsComponent;

struct ClientState {
    ClientState();
    ClientState(const ClientState&) = delete;
    ClientState& operator=(const ClientState&) = delete;

    AnalyticsBuilder builder;
    bool initialised = false;
    std::optional<Parameters> defaultParameters; // built with the first event
    Parameters userProperties;
    std::vector<std::string> eventLog; // complete JSON texts, oldest first
    std::vector<std::string> reservedKeywords;
    Settings settings;
    const std::string sessionId; // 32 lower-case hex digits, drawn once per process
    int32_t androidVersion = -1;
    AdvertisingIdListeners advertisingIdReceived;
    EventUploader uploader;
    // Answers to requests of this state hold a weak reference; after Shutdown they find it expired.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);

    // What the event log file holds: the pending events, then the batch of an upload in flight, which
    // is the order they would have after that upload failed.
    std::vector<std::string> PersistedEvents() const;
    void SaveEventLog() const;

    // A random (version 4) UUID as 32 hex digits without hyphens.
    static std::string NewSessionId();
};

} // namespace Orrivex::Analytics
