// Owns the device services of one run: the mailbox and the desktop stand-in of every service, built
// from the build settings with their records in the data folder, each registered as its interface's
// `Instance` for as long as this object lives. The app creates it after the settings and the data
// folder are known and pumps `dispatcher` once per frame.
#pragma once

#include "platform/Dispatcher.h"

#include <filesystem>
#include <memory>

namespace orrivex::engine {
class Settings;
}

namespace orrivex::platform {

class DesktopAdvertisingService;
class DesktopAttributionService;
class DesktopDeviceInfo;
class DesktopGameService;
class DesktopNotificationService;
class DesktopPurchaseService;
class DesktopUrlOpener;

class PlatformServices {
public:
    PlatformServices(const engine::Settings* settings, const std::filesystem::path& dataFolder);
    ~PlatformServices();
    PlatformServices(const PlatformServices&) = delete;
    PlatformServices& operator=(const PlatformServices&) = delete;

    // Delivers the answers due at this unscaled game time, and writes the records whose batch is due.
    void Pump(double nowSeconds);
    // Writes every batched record now (the app calls it at pause and quit).
    void FlushRecords();

    Dispatcher dispatcher; // first in, last out: every service posts into it until it is gone
    std::unique_ptr<DesktopAdvertisingService> advertising;
    std::unique_ptr<DesktopPurchaseService> purchases;
    std::unique_ptr<DesktopGameService> gameService;
    std::unique_ptr<DesktopNotificationService> notifications;
    std::unique_ptr<DesktopAttributionService> attribution;
    std::unique_ptr<DesktopUrlOpener> urlOpener;
    std::unique_ptr<DesktopDeviceInfo> deviceInfo;
};

} // namespace orrivex::platform
