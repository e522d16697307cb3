// Every device service as a fake, registered as the interfaces' `Instance`s while it lives, with the
// mailbox they answer through. A test of another area builds one, scripts the fakes it cares about and
// calls Pump (or lets its frame loop do so).
#pragma once

#include "platform/fakes/FakeAdvertisingService.h"
#include "platform/fakes/FakeAttributionService.h"
#include "platform/fakes/FakeDeviceInfo.h"
#include "platform/fakes/FakeGameService.h"
#include "platform/fakes/FakeNotificationService.h"
#include "platform/fakes/FakePurchaseService.h"
#include "platform/fakes/FakeUrlOpener.h"

namespace orrivex::platform::test {

class FakePlatform {
public:
    FakePlatform() {
        Dispatcher::Instance = &dispatcher;
        AdvertisingService::Instance = &ads;
        PurchaseService::Instance = &purchases;
        GameService::Instance = &gameService;
        NotificationService::Instance = &notifications;
        AttributionService::Instance = &attribution;
        UrlOpener::Instance = &urlOpener;
        DeviceInfo::Instance = &device;
    }
    ~FakePlatform() {
        Clear<AdvertisingService>(&ads);
        Clear<PurchaseService>(&purchases);
        Clear<GameService>(&gameService);
        Clear<NotificationService>(&notifications);
        Clear<AttributionService>(&attribution);
        Clear<UrlOpener>(&urlOpener);
        Clear<DeviceInfo>(&device);
    }
    FakePlatform(const FakePlatform&) = delete;
    FakePlatform& operator=(const FakePlatform&) = delete;

    // Advances the mailbox's clock by `seconds` and delivers what is due.
    void Pump(double seconds = 0.0) { dispatcher.Pump(dispatcher.Now() + seconds); }

    Dispatcher dispatcher;
    FakeAdvertisingService ads{dispatcher};
    FakePurchaseService purchases{dispatcher};
    FakeGameService gameService{dispatcher};
    FakeNotificationService notifications;
    FakeAttributionService attribution{dispatcher};
    FakeUrlOpener urlOpener;
    FakeDeviceInfo device{dispatcher};

private:
    template <class Interface, class Fake>
    static void Clear(Fake* fake) {
        if (Interface::Instance == fake) Interface::Instance = nullptr;
    }
};

} // namespace orrivex::platform::test
