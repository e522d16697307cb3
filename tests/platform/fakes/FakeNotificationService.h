// A notification service for tests: channels and notifications kept in memory, identifiers counted
// from 1, and a launch intent the test sets. Nothing is ever delivered by itself.
#pragma once

#include "platform/NotificationService.h"

#include <algorithm>

namespace orrivex::platform::test {

// Keeps channels and notifications in public vectors that a test can inspect or fill directly. A
// channel has to be registered before Send will accept a notification for it. Changed through the
// methods, both lists hold at most one entry per id, because a newcomer replaces the entry with
// the same id.
class FakeNotificationService : public NotificationService {
public:
    std::optional<std::string> launchIntent;
    std::vector<NotificationChannel> channels;
    std::vector<Notification> scheduled;
    std::vector<int> cancelled;
    int cancelAllCalls = 0;

    void RegisterChannel(const NotificationChannel& channel) override {
        std::erase_if(channels, [&](const NotificationChannel& c) { return c.id == channel.id; });
        channels.push_back(channel);
    }
    std::vector<NotificationChannel> Channels() const override { return channels; }
    int Send(const Notification& notification, const std::string& channelId) override {
        // An unknown channel returns 0, stores nothing and uses up no id.
        if (std::none_of(channels.begin(), channels.end(),
                         [&](const NotificationChannel& c) { return c.id == channelId; }))
            return 0;
        Notification n = notification;
        n.channelId = channelId;
        // A positive id from the caller is kept and does not advance the counter.
        if (n.id <= 0) n.id = nextId_++;
        std::erase_if(scheduled, [&](const Notification& s) { return s.id == n.id; });
        scheduled.push_back(n);
        return n.id;
    }
    void Cancel(int id) override {
        // Recorded even when nothing scheduled has this id.
        cancelled.push_back(id);
        std::erase_if(scheduled, [id](const Notification& n) { return n.id == id; });
    }
    void CancelAll() override {
        // The cancelled list and the id counter stay as they are.
        ++cancelAllCalls;
        scheduled.clear();
    }
    std::vector<Notification> Scheduled() override { return scheduled; }
    std::optional<std::string> LaunchIntentData() override { return launchIntent; }

private:
    int nextId_ = 1;
};

} // namespace orrivex::platform::test
