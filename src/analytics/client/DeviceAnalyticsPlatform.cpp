/*
 * Passes the client's device questions to the DeviceInfo instance, looked up afresh on each call,
 * with a fallback answer when there is none.
 */
#include "analytics/client/DeviceAnalyticsPlatform.h"

#include "platform/DeviceInfo.h"

namespace orrivex::analytics {

bool DeviceAnalyticsPlatform::Available() const { return orrivex::platform::DeviceInfo::Instance != nullptr; }

int32_t DeviceAnalyticsPlatform::AndroidApiLevel() {
    auto* device = orrivex::platform::DeviceInfo::Instance;
    return device ? device->AndroidApiLevel() : 0;
}

std::optional<std::string> DeviceAnalyticsPlatform::RequestAdvertisingId(AdvertisingIdCallback deliver) {
    auto* device = orrivex::platform::DeviceInfo::Instance;
    // A returned text means the request was not made and deliver will not be called.
    if (!device) return std::string("the device information service is not running");
    // The lambda owns the callback, so it outlives this call.
    device->RequestAdvertisingId([deliver = std::move(deliver)](const orrivex::platform::AdvertisingIdAnswer& answer) {
        if (deliver) deliver(answer.id);
    });
    return std::nullopt;
}

} // namespace orrivex::analytics
