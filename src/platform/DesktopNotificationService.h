// The desktop's local notifications. Channels and scheduled notifications live in
// "notifications.json" in the data folder, so they outlast the process as the device's would; a
// notification whose time has come is moved to the file's delivered list the next time the service is
// used. Whether this run counts as opened from a notification is a setting.
#pragma once

#include "platform/DesktopContext.h"
#include "platform/NotificationService.h"
#include "platform/RecordFile.h"
#include "platform/ServiceSettings.h"

namespace orrivex::platform {

class DesktopNotificationService : public NotificationService {
public:
    explicit DesktopNotificationService(const DesktopContext& context);

    void RegisterChannel(const NotificationChannel& channel) override;
    std::vector<NotificationChannel> Channels() const override { return channels_; }
    int Send(const Notification& notification, const std::string& channelId) override;
    void Cancel(int id) override;
    void CancelAll() override;
    std::vector<Notification> Scheduled() override;
    std::optional<std::string> LaunchIntentData() override;

    // Moves every notification that is due by the wall clock to the delivered list; returns how many.
    int DeliverDue();

    const RecordFile& File() const { return file_; }

private:
    void Load();
    void Save();
    void Note(const Record& entry);
    int NextFreeId();
    bool ChannelKnown(const std::string& id) const;

    ServiceSettings settings_;
    RecordFile file_;
    std::vector<NotificationChannel> channels_;
    std::vector<Notification> scheduled_;
    Record delivered_ = Record::array();
    Record history_ = Record::array();
    int nextId_ = 1;
    std::optional<std::optional<std::string>> launchIntent_; // decided at the first question
};

} // namespace orrivex::platform
