/*
 * Answers the device queries from build settings. A request only queues its callback and returns
 * nothing at once; the next Poll reads the identifier one time and gives that same answer to every
 * callback queued by then.
 */
#include "analytics/client/SettingsAnalyticsPlatform.h"

#include "engine/Settings.h"

namespace orrivex::analytics {

int32_t SettingsAnalyticsPlatform::AndroidApiLevel() {
    return settings_ ? settings_->GetInt("analytics/androidApiLevel", 0) : 0;
}

std::optional<std::string> SettingsAnalyticsPlatform::RequestAdvertisingId(AdvertisingIdCallback deliver) {
    waiting_.push_back(std::move(deliver));
    return std::nullopt;
}

void SettingsAnalyticsPlatform::Poll() {
    if (waiting_.empty()) return;
    std::optional<std::string> id;
    if (settings_) {
        std::string configured = settings_->GetString("analytics/advertisingId");
        if (!configured.empty()) id = std::move(configured);
    }
    // A callback may ask again; that request waits for the next frame.
    auto answering = std::move(waiting_);
    // A moved-from vector's contents are unspecified, so it is emptied before callbacks can queue
    // new requests.
    waiting_.clear();
    for (auto& deliver : answering) deliver(id);
}

} // namespace orrivex::analytics
