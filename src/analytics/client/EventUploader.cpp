#include "analytics/client/EventUploader.h"

#include "engine/HttpClient.h"
#include "engine/Log.h"

namespace Orrivex::Analytics {

using orrivex::engine::HttpClient;
using orrivex::engine::HttpRequest;
using orrivex::engine::HttpResponse;
using orrivex::engine::Log;

EventUploader::EventUploader(std::vector<std::string>& eventLog, Settings& settings, std::function<void()> saveEventLog)
    : eventLog_(eventLog), settings_(settings), saveEventLog_(std::move(saveEventLog)),
      self_(std::make_shared<EventUploader*>(this)) {}

std::string EventUploader::ApiEndpoint() const { return "https://" + settings_.CollectorHost + "/eventv"; }

bool EventUploader::CanSend() const { return HttpClient::Instance && !settings_.CollectorHost.empty(); }

void EventUploader::Update(float gameTime) {
    if (eventLog_.empty() || !(lastPush_ < gameTime - settings_.PushInterval) || isRequestRunning_) return;
    // Without a collector or a client the events wait on the device; an upload that cannot be sent
    // would only count as a failure and stretch the interval.
    if (!CanSend()) return;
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

    std::vector<std::string> batch = std::move(eventLog_);
    eventLog_.clear();
    saveEventLog_();

    if (settings_.Allows(LogLevel::DEBUG)) Log::Info("APIRequest: " + body);

    HttpRequest request;
    request.url = ApiEndpoint() + std::to_string(API_VERSION);
    request.form.emplace_back("datas", std::move(body));
    request.caFile = settings_.CaFile;

    std::weak_ptr<EventUploader*> self = self_;
    HttpClient::Instance->PostForm(request, [self, batch = std::move(batch)](const HttpResponse& response) mutable {
        if (auto alive = self.lock()) (*alive)->Finish(std::move(batch), response);
    });
}

void EventUploader::Finish(std::vector<std::string> batch, const HttpResponse& response) {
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
    }
    isRequestRunning_ = false;
}

} // namespace Orrivex::Analytics
