// Reminds a player who has not played for a day. It registers the game's notification channel, keeps
// exactly one reminder scheduled a day after the last moment the game was running (moved on every
// NotificationCheckPeriod seconds), cancels the offline-limit notice when the app goes to the
// background, and reports a launch from a notification to analytics.
#pragma once

#include "core/rules/AnalyticsEventHook.h"
#include "engine/Component.h"
#include "engine/DateTime.h"

#include <string>

namespace orrivex::platform {
struct NotificationChannel;
}

namespace orrivex::services {

using core::AnalyticsEventHook;

class NotificationController : public engine::Component {
public:
    static inline NotificationController* Instance = nullptr;

    enum class NotificationType : int { Inactive = 0, OfflineLimitReached = 1 };

    static constexpr float NotificationCheckPeriod = 30.0f;
    static constexpr const char* ChannelId = "brackenly_channel";

    struct Hooks {
        AnalyticsEventHook logEvent;
    };

    NotificationController();
    ~NotificationController() override;

    Hooks hooks;

    // The game's channel as it is registered.
    static platform::NotificationChannel Channel();
    // The data handed back when the player opens the game from a notification of that type:
    // {"title": "Inactive", "data": "200" }
    static std::string IntentData(NotificationType type);
    // "Inactive", "OfflineLimitReached"; empty outside the enumeration.
    static std::string TypeName(NotificationType type);

    void Start() override;
    void OnApplicationPause(bool paused) override;

    // Schedules one notification of the type for that local date-time and keeps its identifier in the
    // saved game.
    void SendNotification(NotificationType type, const engine::DateTime& time);

private:
    engine::Routine ReminderRoutine();
};

} // namespace orrivex::services
