// What the device tells about itself: the Android API level, its model and operating system text,
// and the advertising identifier, which the platform delivers some time after it is asked for.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace orrivex::platform {

struct AdvertisingIdAnswer {
    std::optional<std::string> id; // nothing when the device gives none (for example limited tracking)
    bool limitTracking = false;
};

class DeviceInfo {
public:
    static inline DeviceInfo* Instance = nullptr;
    using AdvertisingIdCallback = std::function<void(const AdvertisingIdAnswer&)>;

    virtual ~DeviceInfo() = default;

    // 0 where the device is not Android.
    virtual int AndroidApiLevel() const = 0;
    virtual std::string DeviceModel() const = 0;
    virtual std::string OperatingSystem() const = 0;
    // The answer comes later, on the main thread, once per request.
    virtual void RequestAdvertisingId(AdvertisingIdCallback deliver) = 0;
};

} // namespace orrivex::platform
