/*
 * Looks up the device information service at each call instead of keeping a pointer, so both
 * questions get an answer even while no service exists.
 */
#include "analytics/game/DeviceAnalyticsPlatform.h"

#include "platform/DeviceInfo.h"

namespace orrivex {

int32_t DeviceAnalyticsPlatform::AndroidApiLevel() {
    auto* device = platform::DeviceInfo::Instance;
    return device ? device->AndroidApiLevel() : 0;
}

std::optional<std::string> DeviceAnalyticsPlatform::RequestAdvertisingId(AdvertisingIdCallback deliver) {
    auto* device = platform::DeviceInfo::Instance;
    // A returned text means the request was not passed on, so deliver is never called.
    if (!device) return std::string("the device information service is not running");
    device->RequestAdvertisingId([deliver = std::move(deliver)](const platform::AdvertisingIdAnswer& answer) {
        if (deliver) deliver(answer.id);
    });
    return std::nullopt;
}

} // namespace orrivex
