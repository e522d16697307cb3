#include "analytics/client/EventUploader.h"

#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

namespace orrivex::analytics {

using orrivex::engine::HttpClient;
using orrivex::engine::HttpRequest;
using orrivex::engine::HttpResponse;
using orrivex::engine::Log;

EventUploader::EventUploader(std::vector<std::string>& eventLog, Settings& settings, std::function<void()> saveEventLog,
                             std::function<void()> catchUp)
    : eventLog_(eventLog), settings_(settings), saveEventLog_(std::move(saveEventLog)), catchUp_(std::move(catchUp)),
      self_(std::make_shared<EventUploader*>(this)) {}

std::string EventUploader::ApiEndpoint() const { return "https://" + settings_.CollectorHost + "/eventv"; }

HttpClient* EventUploader::Client() {
    if (HttpClient::Instance) return HttpClient::Instance;
    auto* runtime = orrivex::engine::Runtime::Instance;
    return runtime ? runtime->http : nullptr;
}

bool EventUploader::CanSend() const { return Client() && !settings_.CollectorHost.empty(); }

void EventUploader::Update(float gameTime) {
    if (!(lastPush_ < gameTime - settings_.PushInterval) || isRequestRunning_) return;
    // Without a collector or a client the events wait on the device; an upload that cannot be sent
    // would only count as a failure and stretch the interval.
    if (!CanSend()) return;
    if (catchUp_) catchUp_();
    if (eventLog_.empty()) return;
    APIRequest(gameTime);
}

void EventUploader::APIRequest(float gameTime) {
    lastPush_ = gameTime;
    isRequestRunning_ = true;

    std::string body = "[";
    for (size_t i = 0; i < eventLog_.size(); ++i) {
        if (i) body.push_back(',');
        body += eventLog_[i];
    }
    body.push_back(']');

    inFlight_ = std::move(eventLog_);
    eventLog_.clear();
    saveEventLog_();

    if (settings_.Allows(LogLevel::DEBUG)) Log::Info("APIRequest: " + body);

    HttpRequest request;
    request.url = ApiEndpoint() + std::to_string(API_VERSION);
    request.form.emplace_back("datas", std::move(body));
    request.caFile = settings_.CaFile;
    request.timeoutSeconds = settings_.RequestTimeoutSeconds;

    std::weak_ptr<EventUploader*> self = self_;
    Client()->PostForm(request, [self](const HttpResponse& response) {
        if (auto alive = self.lock()) (*alive)->Finish(response);
    });
}

void EventUploader::Finish(const HttpResponse& response) {
    std::vector<std::string> batch = std::move(inFlight_);
    inFlight_.clear();
    // A batch that goes back stands behind every event logged while it was away.
    if (catchUp_) catchUp_();
    // Anything but a 2xx answer means the collector did not take the batch (a redirect is not
    // followed), so it stays on the device.
    if (!response.Ok()) {
        if (settings_.Allows(LogLevel::WARNING)) {
            std::string error = response.error;
            if (error.empty()) error = "HTTP " + std::to_string(response.status);
            Log::Warning("API ERROR: " + error);
        }
        eventLog_.insert(eventLog_.end(), std::make_move_iterator(batch.begin()), std::make_move_iterator(batch.end()));
        saveEventLog_();
        settings_.PushInterval += 1.0f;
    } else {
        settings_.PushInterval = initialPushInterval_;
        // The file still holds the delivered batch; without this write the next start would send it again.
        saveEventLog_();
    }
    isRequestRunning_ = false;
}

} // namespace orrivex::analytics
