// The analytics client's device questions (the Android API level and the advertising identifier)
// answered by the platform's device information service: on the desktop its stand-in, which reads
// the "device" settings and answers the identifier a moment later on the main thread.
#pragma once

#include "analytics/client/AnalyticsPlatform.h"

namespace orrivex {

class DeviceAnalyticsPlatform : public Orrivex::Analytics::AnalyticsPlatform {
public:
    int32_t AndroidApiLevel() override;
    std::optional<std::string> RequestAdvertisingId(AdvertisingIdCallback deliver) override;
};

} // namespace orrivex
