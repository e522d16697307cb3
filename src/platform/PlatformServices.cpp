/*
 * Builds the desktop services around one shared dispatcher, publishes each through its interface's
 * Instance pointer and takes them down again. Pump drives them each frame: it runs the answers
 * that are due, then the record writes. Destruction goes in stages: first the pointers are
 * withdrawn, then the services are destroyed, and the dispatcher they post into ends last.
 */
#include "platform/PlatformServices.h"

#include "platform/DesktopAdvertisingService.h"
#include "platform/DesktopAttributionService.h"
#include "platform/DesktopDeviceInfo.h"
#include "platform/DesktopGameService.h"
#include "platform/DesktopNotificationService.h"
#include "platform/DesktopPurchaseService.h"
#include "platform/DesktopUrlOpener.h"
#include "platform/RecordFile.h"

namespace orrivex::platform {
namespace {

template <class Interface>
void Register(Interface* service) {
    Interface::Instance = service;
}

template <class Interface>
void Unregister(Interface* service) {
    // Clears the pointer only if it is still ours, so a service registered later by someone else
    // stays in place.
    if (Interface::Instance == service) Interface::Instance = nullptr;
}

} // namespace

PlatformServices::PlatformServices(const engine::Settings* settings, const std::filesystem::path& dataFolder) {
    // Lives only as long as this constructor, so a service must not keep a reference to the
    // context itself.
    DesktopContext context{dispatcher, settings, dataFolder};
    advertising = std::make_unique<DesktopAdvertisingService>(context);
    purchases = std::make_unique<DesktopPurchaseService>(context);
    gameService = std::make_unique<DesktopGameService>(context);
    notifications = std::make_unique<DesktopNotificationService>(context);
    attribution = std::make_unique<DesktopAttributionService>(context);
    urlOpener = std::make_unique<DesktopUrlOpener>(context);
    deviceInfo = std::make_unique<DesktopDeviceInfo>(context);

    // Registered once everything is built: if a constructor throws, no Instance is left pointing
    // at a destroyed service.
    Dispatcher::Instance = &dispatcher;
    Register<AdvertisingService>(advertising.get());
    Register<PurchaseService>(purchases.get());
    Register<GameService>(gameService.get());
    Register<NotificationService>(notifications.get());
    Register<AttributionService>(attribution.get());
    Register<UrlOpener>(urlOpener.get());
    Register<DeviceInfo>(deviceInfo.get());
}

void PlatformServices::Pump(double nowSeconds) {
    dispatcher.Pump(nowSeconds);
    // Runs after the answers, so changes they make to records come before this check.
    RecordFile::FlushDue();
}

void PlatformServices::FlushRecords() { RecordFile::FlushAll(); }

PlatformServices::~PlatformServices() {
    // All pointers are withdrawn before the first service is destroyed, so a destructor cannot
    // reach a dead neighbour through Instance.
    Unregister<DeviceInfo>(deviceInfo.get());
    Unregister<UrlOpener>(urlOpener.get());
    Unregister<AttributionService>(attribution.get());
    Unregister<NotificationService>(notifications.get());
    Unregister<GameService>(gameService.get());
    Unregister<PurchaseService>(purchases.get());
    Unregister<AdvertisingService>(advertising.get());
    // The services withdraw their pending answers as they go; the mailbox goes last.
    deviceInfo.reset();
    urlOpener.reset();
    attribution.reset();
    notifications.reset();
    gameService.reset();
    purchases.reset();
    advertising.reset();
    // The dispatcher is the first member, so it is destroyed after this body and after the emptied
    // service pointers.
    Unregister<Dispatcher>(&dispatcher);
}

} // namespace orrivex::platform
