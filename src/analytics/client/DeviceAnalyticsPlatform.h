// The analytics client's device questions (the Android API level and the advertising identifier)
// answered by the platform's device information service: on the desktop its stand-in, which reads
// the "device" settings and answers the identifier a moment later on the main thread. The client
// asks it whenever no other AnalyticsPlatform is installed.
#pragma once

#include "analytics/client/AnalyticsPlatform.h"

namespace orrivex::analytics {

class DeviceAnalyticsPlatform : public AnalyticsPlatform {
public:
    // Whether the device information service runs.
    bool Available() const;
    int32_t AndroidApiLevel() override;
    std::optional<std::string> RequestAdvertisingId(AdvertisingIdCallback deliver) override;
};

} // namespace orrivex::analytics
