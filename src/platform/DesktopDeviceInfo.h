// The desktop's device information: the API level, model and advertising identifier come from the
// "device" settings (an empty identifier or limited tracking gives none), the operating system text
// from the running kernel unless the settings name one. What it answered is kept in "device.json".
#pragma once

#include "platform/DesktopContext.h"
#include "platform/DeviceInfo.h"
#include "platform/RecordFile.h"
#include "platform/ServiceSettings.h"

namespace orrivex::platform {

class DesktopDeviceInfo : public DeviceInfo {
public:
    explicit DesktopDeviceInfo(const DesktopContext& context);
    ~DesktopDeviceInfo() override;

    int AndroidApiLevel() const override;
    std::string DeviceModel() const override;
    std::string OperatingSystem() const override;
    void RequestAdvertisingId(AdvertisingIdCallback deliver) override;

    const RecordFile& File() const { return file_; }

private:
    AdvertisingIdAnswer Answer() const;
    void Save();

    Dispatcher& dispatcher_;
    ServiceSettings settings_;
    RecordFile file_;
    int requests_ = 0;
    Record lastAnswer_;
};

} // namespace orrivex::platform
