// What the analytics client needs from the device that no portable code can answer: the Android API
// level and the advertising identifier. On Android these come through the Java bridge; on the
// desktop a stand-in answers from the build settings. Without an installed Instance the client asks
// the platform's device information service (DeviceAnalyticsPlatform).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace orrivex::analytics {

class AnalyticsPlatform {
public:
    static inline AnalyticsPlatform* Instance = nullptr;

    // The identifier, or nothing when the device has none to give.
    using AdvertisingIdCallback = std::function<void(const std::optional<std::string>&)>;

    virtual ~AnalyticsPlatform() = default;

    // 0 or less while it cannot be told; the client asks again until it gets a real level.
    virtual int32_t AndroidApiLevel() = 0;

    // Asks for the advertising identifier. The answer comes later, on the main thread, through
    // `deliver`. Returns the reason when the request could not even be made.
    virtual std::optional<std::string> RequestAdvertisingId(AdvertisingIdCallback deliver) = 0;

    // Called once per frame by the client, on the main thread.
    virtual void Poll() {}
};

} // namespace orrivex::analytics
