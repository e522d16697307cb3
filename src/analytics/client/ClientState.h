// Everything the analytics client keeps for the life of the process. Only Analytics touches it; it
// lives in its own header so that the parts of the client can share it without a web of friends.
#pragma once

#include "analytics/client/AdvertisingIdListeners.h"
#include "analytics/client/AnalyticsBuilder.h"
#include "analytics/client/EventUploader.h"
#include "analytics/client/Settings.h"
#include "analytics/client/Value.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orrivex::analytics {

class AnalyticsComponent;

struct ClientState {
    ClientState();
    ClientState(const ClientState&) = delete;
    ClientState& operator=(const ClientState&) = delete;

    AnalyticsBuilder builder;
    bool initialised = false;
    std::optional<Parameters> defaultParameters; // built with the first event
    Parameters abParameters;                     // "ab_" + name = group, worked out at Init
    size_t lastEventBytes = 512;                 // the size of the last event's text, to reserve the next
    Parameters userProperties;
    // The text every event shares after its "type" and "time": the other defaults, the A/B groups and
    // the user properties merged, as ",key:value..." with the keys it holds (sorted). Made at the next
    // event after one of those sources changes (`made` false); not `usable` when the sources cannot be
    // written once for all events (they name "type" or "time", or hold a value that logs a line).
    struct SharedMembers {
        bool made = false;
        bool usable = false;
        std::string text;
        std::vector<std::string> keys;
    } sharedMembers;
    std::vector<std::string> eventLog; // complete JSON texts, oldest first
    std::vector<std::string> reservedKeywords;
    Settings settings;
    const std::string sessionId; // 32 lower-case hex digits, drawn once per process
    int32_t androidVersion = -1;
    AdvertisingIdListeners advertisingIdReceived;
    EventUploader uploader;
    // Answers to requests of this state hold a weak reference; after Shutdown they find it expired.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);

    // An event logged through LogEventWhenReady before Init, with the time it was logged.
    struct HeldEvent {
        std::string name;
        Parameters parameters;
        int64_t timeMs;
    };
    std::vector<HeldEvent> held;
    bool warnedHeldFull = false;

    // The event log file follows the pending list: events logged since it was last written wait at
    // most Settings::EventLogSaveSeconds (real time); a failed write waits twice as long each time.
    bool eventLogDirty = false;
    std::chrono::steady_clock::time_point eventLogSavedAt{};
    int eventLogFailures = 0;
    // Every state's writes of that file in this process, and their time (for the program's figures).
    static inline std::atomic<uint64_t> eventLogWrites{0};
    static inline std::atomic<uint64_t> eventLogWriteNanoseconds{0};
    // "INSTALL_LOGGED" is set once a file that holds "install" has been written.
    bool installFlagPending = false;

    // What the event log file holds: the pending events, then the batch of an upload in flight, which
    // is the order they would have after that upload failed.
    std::vector<std::string> PersistedEvents() const;
    // Writes the event log file now (after the cap is applied); false when it could not be written.
    bool SaveEventLog();
    // Writes it when events wait and the time has come.
    void SaveEventLogIfDue();
    // Drops the oldest pending events when there are more than Settings::MaxPendingEvents.
    void ApplyEventCap();

    // A random (version 4) UUID as 32 hex digits without hyphens.
    static std::string NewSessionId();
};

} // namespace orrivex::analytics
