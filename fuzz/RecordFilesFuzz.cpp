// The device-service stand-ins' record files on arbitrary text. The first byte picks the file
// (game_service.json, notifications.json, purchases.json, opened_urls.json), the rest is its content.
// Each stand-in starts on it, is asked something that changes its record and goes away (which writes
// the record); a second start on what it wrote must read it without an error.
#include "FuzzSupport.h"
#include "engine/Log.h"
#include "platform/DesktopGameService.h"
#include "platform/DesktopNotificationService.h"
#include "platform/DesktopPurchaseService.h"
#include "platform/DesktopUrlOpener.h"
#include "platform/Dispatcher.h"

#include <cstdint>
#include <cstdlib>

using namespace orrivex;

namespace {

const char* const Files[] = {"game_service.json", "notifications.json", "purchases.json", "opened_urls.json"};

void Use(int kind, const platform::DesktopContext& context) {
    switch (kind) {
    case 0: {
        platform::DesktopGameService service(context);
        service.IncrementAchievement("brackenly.mergeweapons.1", 1, nullptr);
        (void)service.Achievements();
        break;
    }
    case 1: {
        platform::DesktopNotificationService service(context);
        platform::NotificationChannel channel;
        channel.id = channel.name = "brackenly_channel";
        channel.description = "Brackenly Notification";
        service.RegisterChannel(channel);
        platform::Notification n;
        n.title = "t";
        service.Send(n, "brackenly_channel");
        (void)service.Scheduled();
        (void)service.LaunchIntentData();
        break;
    }
    case 2: {
        platform::DesktopPurchaseService service(context);
        service.Initialize({{"stonevale.smallpack", platform::ProductType::Consumable}}, nullptr);
        context.dispatcher.Pump(context.dispatcher.Now() + 60.0);
        break;
    }
    default: {
        platform::DesktopUrlOpener service(context, [](const std::vector<std::string>&) { return true; });
        service.OpenUrl("market://details?id=com.orrivex.brackenly");
        break;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    static fuzz::Scratch scratch;
    if (size == 0) return 0;
    const int kind = data[0] % 4;
    scratch.Put(Files[kind], fuzz::Text(data + 1, size - 1));
    platform::Dispatcher dispatcher;
    const platform::DesktopContext context{dispatcher, nullptr, scratch.Path()};
    Use(kind, context);
    engine::LogCapture log;
    Use(kind, context);
    if (log.Count(engine::LogLevel::Error) != 0) std::abort();
    return 0;
}
