// The local notifications API as the game uses it: register a channel, send a notification on it for
// a local date-time (the platform answers with the notification's identifier), cancel one or all,
// list what is still to come, and tell whether the app was opened by tapping a notification.
#pragma once

#include "engine/DateTime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orrivex::platform {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 4; // High
    bool canBypassDnd = false;
    bool canShowBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
    int lockScreenVisibility = 0;
    std::vector<int64_t> vibrationPattern;
};

struct Notification {
    int id = 0;            // 0 when sending: the platform picks one; the same id again replaces that notification
    std::string channelId; // filled in by the platform
    std::string title;
    std::string text;
    engine::DateTime fireTime; // local date-time
    std::string smallIcon;     // empty: the platform's default
    std::string largeIcon;
    std::string intentData; // handed back when the player opens the app from it
};

class NotificationService {
public:
    static inline NotificationService* Instance = nullptr;

    virtual ~NotificationService() = default;

    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    virtual std::vector<NotificationChannel> Channels() const = 0;

    // Returns the notification's identifier, or 0 when nothing was scheduled (unknown channel).
    virtual int Send(const Notification& notification, const std::string& channelId) = 0;
    virtual void Cancel(int id) = 0;
    virtual void CancelAll() = 0;
    // What is still to come; notifications whose time has passed have been delivered and are gone.
    virtual std::vector<Notification> Scheduled() = 0;

    // The intent data of the notification that launched the app; nothing when it was not so launched.
    virtual std::optional<std::string> LaunchIntentData() = 0;
};

} // namespace orrivex::platform
