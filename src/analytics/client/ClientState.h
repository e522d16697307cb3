// Everything the analytics client keeps for the life of the process. Only Analytics touches it; it
// lives in its own header so that the parts of the client can share it without a web of friends.
#pragma once

#include "analytics/client/AdvertisingIdListeners.h"
#include "analytics/client/AnalyticsBuilder.h"
#include "analytics/client/EventTextMaker.h"
#include "analytics/client/EventUploader.h"
#include "analytics/client/Settings.h"
#include "analytics/client/Value.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace orrivex::analytics {

class AnalyticsComponent;

// Writes the event log file on a thread of its own, one copy of the events at a time, atomically as
// a write on the caller's thread would. Its end finishes the write it holds.
class EventLogWriter {
public:
    EventLogWriter();
    ~EventLogWriter();
    EventLogWriter(const EventLogWriter&) = delete;
    EventLogWriter& operator=(const EventLogWriter&) = delete;

    // Hands a copy of the events over; false (nothing taken) while the last one is still being written.
    bool Start(std::vector<std::string> events);
    // Waits until no write runs.
    void Wait();
    // Whether the finished write succeeded, once per write; nothing while none has finished since.
    std::optional<bool> TakeResult();

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<std::vector<std::string>> job_;
    bool busy_ = false; // from Start until that write has ended
    std::optional<bool> result_;
    bool stop_ = false;
    std::thread thread_;
};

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
        uint64_t keyLengths = 0; // bit n: a key of n bytes (63: of 63 or more), for a quick first look
        // The last list of late parameters' keys looked at, and whether it names none of these keys
        // and none reserved for the tests: a caller's list is looked at once per shared text.
        const std::vector<std::string>* lateKeys = nullptr;
        bool lateKeysClear = false;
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
    // The periodic write goes to `writer` (made on first use); writes asked for by name (pause, quit,
    // an upload's end) wait for it and are made at once. `backgroundHoldsInstall`: the copy handed
    // over was taken while installFlagPending was set.
    bool writeInBackground = false;
    bool backgroundHoldsInstall = false;

    // What the event log file holds: the pending events, then the batch of an upload in flight, which
    // is the order they would have after that upload failed.
    std::vector<std::string> PersistedEvents() const;
    // Writes the event log file now (after the cap is applied); false when it could not be written.
    bool SaveEventLog();
    // Writes it when events wait and the time has come: in the background when writeInBackground is
    // set (the frame only copies the events), else at once.
    void SaveEventLogIfDue();
    // Takes the result of a finished background write (a failure makes the events wait again).
    void CollectBackgroundWrite();
    // Waits for a background write to end and takes its result.
    void FinishBackgroundWrite();
    // Drops the oldest pending events when there are more than Settings::MaxPendingEvents.
    void ApplyEventCap();
    // Appends the events whose texts `textMaker` has made to the pending list, in their order; with
    // `wait`, all those handed over. Every reader of the pending list calls it first.
    void CollectEvents(bool wait);

    // A random (version 4) UUID as 32 hex digits without hyphens.
    static std::string NewSessionId();

    // Last, so that it ends (finishing its write) before anything else here.
    std::unique_ptr<EventLogWriter> writer;
    // Events' texts made off the game's thread (made on first use), while `eventsInBackground`; it
    // reads sharedMembers.text, which changes only once the jobs are collected. Ends first.
    bool eventsInBackground = true;
    std::unique_ptr<EventTextMaker> textMaker;
};

} // namespace orrivex::analytics
