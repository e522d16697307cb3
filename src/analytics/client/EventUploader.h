// Sends the pending events to the collector in batches, at most one request at a time and never
// more often than the push interval. A failed batch goes back behind the events logged while it was
// in flight and the interval grows by a second; a success restores the interval. The request runs
// through the engine's HTTP client, whose answer arrives on the main thread, so no frame waits.
//
// The batch in flight stays part of what the event log file holds until the collector has taken it:
// an app killed during an upload sends the batch again at its next start rather than losing it. The
// file is therefore also written once the collector has said yes, so that the next start does not
// send the batch a second time.
#pragma once

#include "analytics/client/Settings.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orrivex::engine {
class HttpClient;
struct HttpResponse;
} // namespace orrivex::engine

namespace orrivex::analytics {

class EventUploader {
public:
    static constexpr int API_VERSION = 5;

    // The uploader works on the client's pending list and settings, which outlive it. `catchUp` brings
    // the pending list up to date (events still being written elsewhere) before it is read.
    EventUploader(std::vector<std::string>& eventLog, Settings& settings, std::function<void()> saveEventLog,
                  std::function<void()> catchUp = {});
    EventUploader(const EventUploader&) = delete;
    EventUploader& operator=(const EventUploader&) = delete;

    void SetInitialPushInterval(float seconds) { initialPushInterval_ = seconds; }
    float InitialPushInterval() const { return initialPushInterval_; }

    // Called every frame with the game clock; starts an upload when one is due.
    void Update(float gameTime);

    bool IsRequestRunning() const { return isRequestRunning_; }
    // The events of the upload in flight, oldest first; empty when none runs.
    const std::vector<std::string>& InFlight() const { return inFlight_; }
    float LastPush() const { return lastPush_; }
    // "https://" + host + "/eventv"; the version follows it in the request.
    std::string ApiEndpoint() const;

private:
    // The app's HTTP client: the one registered as the instance, else the running engine's.
    static orrivex::engine::HttpClient* Client();
    bool CanSend() const;
    void APIRequest(float gameTime);
    void Finish(const orrivex::engine::HttpResponse& response);

    std::vector<std::string>& eventLog_;
    std::vector<std::string> inFlight_;
    Settings& settings_;
    std::function<void()> saveEventLog_;
    std::function<void()> catchUp_;
    float lastPush_ = 0.0f;
    bool isRequestRunning_ = false;
    float initialPushInterval_ = 3.0f;
    // Answers that arrive after the uploader is gone (the client was shut down) are dropped.
    std::shared_ptr<EventUploader*> self_;
};

} // namespace orrivex::analytics
