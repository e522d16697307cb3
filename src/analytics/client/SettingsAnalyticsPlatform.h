// The desktop's stand-in for the device services of the analytics client: the API level and the
// advertising identifier are build settings ("analytics/androidApiLevel", "analytics/advertisingId";
// no identifier when it is empty), and the identifier arrives a frame after it was asked for, on the
// main thread, as the real helper's answer would.
#pragma once

#include "analytics/client/AnalyticsPlatform.h"

#include <vector>

namespace orrivex::engine {
class Settings;
}

namespace orrivex::analytics {

class SettingsAnalyticsPlatform : public AnalyticsPlatform {
public:
    // Reads the settings when asked, so a later --settings override is seen. Null: no settings at all.
    explicit SettingsAnalyticsPlatform(const orrivex::engine::Settings* settings) : settings_(settings) {}

    int32_t AndroidApiLevel() override;
    std::optional<std::string> RequestAdvertisingId(AdvertisingIdCallback deliver) override;
    void Poll() override;

private:
    const orrivex::engine::Settings* settings_;
    std::vector<AdvertisingIdCallback> waiting_;
};

} // namespace orrivex::analytics
