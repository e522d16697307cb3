/*
 * Keeps a local reminder scheduled for players who stay away, and records notification identifiers
 * in the saved game. Start reports a launch from a notification, registers the channel and begins
 * a loop that clears what is scheduled and sends a new reminder dated a day ahead.
 * SendNotification translates the texts, schedules them and stores the identifier under its type.
 * When the app is paused, the stored offline-limit identifier is used to cancel that notice.
 */
#include "services/notifications/NotificationController.h"

#include "core/data/GameDataController.h"
#include "engine/Log.h"
#include "engine/WallClock.h"
#include "engine/i18n/LocalizationManager.h"
#include "platform/NotificationService.h"

namespace orrivex::services {

using core::GameDataController;

using namespace engine;
using platform::NotificationService;

namespace {

std::string Translate(const char* term) {
    const LocalizationManager* i18n = LocalizationManager::Instance;
    // Without a localization manager the term itself becomes the text, so a notification can still
    // be sent.
    return i18n ? i18n->GetTranslation(term) : std::string(term);
}

} // namespace

NotificationController::NotificationController() { Instance = this; }

NotificationController::~NotificationController() {
    // Another controller may have registered itself since; only the current holder clears the
    // pointer.
    if (Instance == this) Instance = nullptr;
}

platform::NotificationChannel NotificationController::Channel() {
    platform::NotificationChannel channel;
    // SendNotification passes the same ChannelId to the service, so the registered identifier and
    // the one used for sending must stay equal.
    channel.id = ChannelId;
    channel.name = ChannelId;
    channel.description = "Brackenly Notification";
    channel.importance = 4; // High
    channel.canBypassDnd = false;
    channel.canShowBadge = false;
    channel.enableLights = false;
    channel.enableVibration = false;
    channel.lockScreenVisibility = 0;
    return channel;
}

std::string NotificationController::TypeName(NotificationType type) {
    switch (type) {
    case NotificationType::Inactive: return "Inactive";
    case NotificationType::OfflineLimitReached: return "OfflineLimitReached";
    }
    return {};
}

std::string NotificationController::IntentData(NotificationType type) {
    // The text is joined without escaping, which works because TypeName returns plain letters; a
    // name holding a quote would break the JSON.
    return "{\"title\": \"" + TypeName(type) + "\", \"data\": \"200\" }";
}

void NotificationController::Start() {
    NotificationService* service = NotificationService::Instance;
    if (!service) {
        Log::Warning("NotificationController: this platform has no local notifications; no reminder is kept");
        return;
    }
    // Only the presence of launch data matters here; its content is not read.
    if (service->LaunchIntentData() && hooks.logEvent) hooks.logEvent("notificationClicked", {});
    // Registration comes before the loop because the first reminder already names this channel.
    service->RegisterChannel(Channel());
    StartRoutine(ReminderRoutine());
}

Routine NotificationController::ReminderRoutine() {
    for (;;) {
        if (NotificationService* service = NotificationService::Instance) {
            // Each pass replaces the previous reminder. Without the cancel, a pass every 30 s
            // would leave 120 reminders after an hour of play. If the clock is missing, nothing is
            // scheduled until a later pass finds one.
            service->CancelAll();
            if (const WallClock* clock = WallClock::Instance)
                SendNotification(NotificationType::Inactive, clock->Now().AddDays(1));
        }
        // Real seconds: the reminder follows the wall clock, whatever the game's time scale.
        co_await WaitSecondsRealtime{NotificationCheckPeriod};
    }
}

void NotificationController::SendNotification(NotificationType type, const DateTime& time) {
    NotificationService* service = NotificationService::Instance;
    if (!service) return;
    platform::Notification notification;
    switch (type) {
    case NotificationType::Inactive:
        notification.title = Translate("NotificationInactiveTitle");
        notification.text = Translate("NotificationInactiveDesc");
        break;
    case NotificationType::OfflineLimitReached:
        notification.title = Translate("NotificationOfflineLimitTitle");
        notification.text = Translate("NotificationOfflineLimitDesc");
        break;
    }
    notification.fireTime = time;
    notification.intentData = IntentData(type);
    const int id = service->Send(notification, ChannelId);

    GameDataController* gd = GameDataController::Instance;
    if (!gd) return;
    // The two types are remembered separately, so that the pause handler can cancel the
    // offline-limit notice by its own identifier.
    if (type == NotificationType::Inactive) gd->RememberInactivityNotification(id);
    else if (type == NotificationType::OfflineLimitReached) gd->RememberOfflineLimitNotification(id);
}

void NotificationController::OnApplicationPause(bool paused) {
    if (!paused) return;
    NotificationService* service = NotificationService::Instance;
    GameDataController* gd = GameDataController::Instance;
    if (!service || !gd) return;
    // 0 is no identifier the platform hands out: nothing was scheduled.
    const int id = gd->OfflineEarningsLimitId();
    if (id != 0) service->Cancel(id);
}

} // namespace orrivex::services
