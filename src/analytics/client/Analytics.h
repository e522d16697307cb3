// The analytics client: records named events with their parameters as JSON texts, adds the default
// members, the user's A/B groups and the user properties to each, and uploads the pending events in
// batches to the collector over HTTPS. The game reaches it from anywhere, so its face is static and
// it keeps one state for the process, created on first use; Shutdown forgets it (teardown, tests).
//
// The client is driven by three calls: Update once per frame, OnApplicationPause and
// OnApplicationQuit. Init puts an AnalyticsComponent on a scene object "OrrivexAnalytics" that makes
// them when a scene exists; a host without a scene makes them itself.
//
// Files in the app's data folder: "ox_an_us" (user properties), "ox_an_el" (pending events). The
// event file follows the pending list within Settings::EventLogSaveSeconds of each event, with or
// without a collector, and keeps at most Settings::MaxPendingEvents.
// Preferences: "INSTALL_LOGGED", and "abr_" + test name for each A/B test's random number.
#pragma once

#include "analytics/client/AdvertisingIdListeners.h"
#include "analytics/client/AnalyticsBuilder.h"
#include "analytics/client/Settings.h"
#include "analytics/client/Value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orrivex::analytics {

class Analytics {
public:
    static constexpr int API_VERSION = 5;

    static AnalyticsBuilder& Builder();
    // Initialises the client once; later calls do nothing.
    static void Init(const Settings& settings);
    static bool IsInitialised();

    static void LogEvent(const std::string& eventName);
    // Parameters with a refused key ("ab_" prefix, reserved keys) are left out and reported.
    static void LogEvent(const std::string& eventName, const Parameters& parameters);
    static void LogScreen(const std::string& screenName);
    static void LogButton(const std::string& screenName, const std::string& buttonName);
    static void LogPurchase(const std::string& sku, double price, const std::string& currency,
                            const std::string& receipt);
    static void LogPurchase(const std::string& sku, double price, const std::string& currency,
                            const std::string& receipt, const Parameters& parameters);

    // LogEvent once the client runs. Before Init the event is kept (up to MaxHeldEvents) with the time
    // it happened and logged by Init after its own events: for a host whose set-up logs events before
    // it can start the client.
    static constexpr size_t MaxHeldEvents = 1000;
    static void LogEventWhenReady(const std::string& eventName, Parameters parameters);
    // The same with `more` set over `parameters` (a key of both keeps its place in `parameters` and
    // takes its value from `more`); while the client runs, the merged map is not made.
    static void LogEventWhenReady(const std::string& eventName, Parameters parameters, const Parameters& more);
    // The same, taking `more` rather than copying it. It comes back holding another event's map, or
    // nothing: the caller sets its entries again (and clears it when it holds others) before reuse.
    // A caller that makes the same map for every event gets its own back, room and all.
    static void LogEventWhenReady(const std::string& eventName, Parameters parameters, Parameters&& more);
    // The same with `late` made into the map set over `parameters`: on the text maker's thread when the
    // event's text is made there, in the call otherwise. `late.data` comes back holding another event's
    // numbers, or none.
    static void LogEventWhenReady(const std::string& eventName, Parameters parameters, LateParameters& late);
    static size_t HeldEvents();

    // Added to every later event and saved at once; a refused key changes nothing.
    template <class T>
    static void SetUserProperty(const std::string& key, T value) {
        SetUserPropertyValue(key, Value(std::move(value)));
    }
    static void SetUserPropertyValue(const std::string& key, Value value);
    static void SetUserID(const std::string& userID);

    // The group of the first configured test of that name; -1 (and an error) when there is none.
    static int32_t GetGroupForABTest(const std::string& abTestName);

    static AdvertisingIdListeners& AdvertisingIDReceived();
    // Where the platform's answer to the advertising identifier request lands (main thread).
    static void advertisingIDReceived(const std::optional<std::string>& advertisingID);

    static void Update();
    // The event file's periodic write on a thread of its own, so that the frame does not wait on the
    // disk (off by default). The writes at pause and quit are still complete when those calls return.
    static void WriteEventLogInBackground(bool on);
    // Waits for a write in the background to end.
    static void FlushEventLog();
    // Events' JSON texts and their debug-log lines made on a thread of the client's own (on by
    // default; the page's build, which has no threads, always makes them in the call). The call then
    // only captures the event's values; every reader of the pending events (PendingEvents, the event
    // log file's writes, the uploader) waits for the texts still being made, and the debug log keeps
    // each event's line in its place. Off: the texts still being made are finished first.
    static void MakeEventsInBackground(bool on);
    static void OnApplicationPause(bool paused);
    static void OnApplicationQuit();

    // Forgets everything held for the process, as its end would; the next use starts a new session.
    static void Shutdown();

    // Read-only views for the debug tools and tests.
    static const std::vector<std::string>& PendingEvents();
    // The event log file's writes in this process so far and the time they took (steady clock).
    struct WriteCost {
        uint64_t writes = 0;
        uint64_t nanoseconds = 0;
    };
    static WriteCost EventLogWriteCost();
    static const Parameters& UserProperties();
    static const Settings& CurrentSettings();
    static const std::string& SessionId();
    static bool IsRequestRunning();
    static std::string ApiEndpoint();

private:
    static bool RequireInitialised();
    // `timeMs` replaces the "time" member (an event held from before Init).
    // `more` is set over `parameters` as LogEventWhenReady describes; it holds no empty or bool values.
    // `ownParameters` and `ownMore`, when given, are `parameters` and `more` themselves, which the
    // event may take (swapping in maps of its own).
    static void LogEventInternal(const std::string& eventName, const Parameters& parameters,
                                 std::optional<int64_t> timeMs = std::nullopt, const Parameters* more = nullptr,
                                 Parameters* ownParameters = nullptr, Parameters* ownMore = nullptr);
    static void LogEventWhenReadyMerged(const std::string& eventName, Parameters& parameters, const Parameters& more,
                                        Parameters* ownMore);
    // Hands the event to the text maker when its text can be made there as here; false: make it here.
    static bool QueueEvent(const std::string& eventName, int64_t timeMs, const Parameters& parameters,
                           const Parameters* more, Parameters* ownParameters, Parameters* ownMore,
                           LateParameters* late = nullptr);
    static bool isReservedKey(const std::string& key);
    static Parameters RemoveReservedKeys(const Parameters& parameters);
    static const Parameters& GetDefaultParameters(const std::string& eventName);
    static Parameters GetABTestParameters();
    static int32_t GetAndroidVersion();
    static void CollectAdvertisingIdentifier();
    static void FixNumberCulture();
};

} // namespace orrivex::analytics
