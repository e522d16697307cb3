/*
 * Drives the notification service through whole runs of the program and checks both what it
 * reports and what it leaves in notifications.json. Each block scope plays one run: the service is
 * destroyed at the closing brace, and the next one built over the same Context() folder has to
 * pick up the stored state. The fixture's clock starts at 10:00 on 5 January 2027, so a reminder
 * for the 6th stays scheduled until a test sets the clock past it.
 */
#include "PlatformTest.h"

#include "platform/DesktopNotificationService.h"

namespace orrivex::platform::test {
namespace {

using engine::DateTime;

NotificationChannel GameChannel() {
    NotificationChannel c;
    c.id = "brackenly_channel";
    c.name = "brackenly_channel";
    c.description = "Brackenly Notification";
    return c;
}

Notification Reminder(DateTime at, std::string title = "Come back") {
    Notification n;
    n.title = std::move(title);
    n.text = "The wall needs you";
    n.fireTime = at;
    n.intentData = R"({"title": "Inactive", "data": "200" })";
    return n;
}

TEST_F(PlatformTest, NotificationsOutlastTheProcessInTheirFile) {
    const DateTime tomorrow(2027, 1, 6, 10, 0, 0, engine::DateTimeKind::Local);
    int first = 0;
    {
        DesktopNotificationService service(Context());
        // Zero means refused, since a notification can only name a registered channel. The refused
        // send must leave nothing behind: three sends are made in this block, but two scheduled
        // entries are expected in the file.
        EXPECT_EQ(service.Send(Reminder(tomorrow), "brackenly_channel"), 0) << "no channel yet";
        service.RegisterChannel(GameChannel());
        first = service.Send(Reminder(tomorrow), "brackenly_channel");
        EXPECT_GT(first, 0);
        const int second = service.Send(Reminder(tomorrow.AddHours(1), "Later"), "brackenly_channel");
        EXPECT_NE(second, first);
    }
    const Record file = ReadRecord("notifications.json");
    ASSERT_EQ(file["channels"].size(), 1u);
    EXPECT_EQ(file["channels"][0]["description"], "Brackenly Notification");
    EXPECT_EQ(file["channels"][0]["importance"], 4);
    ASSERT_EQ(file["scheduled"].size(), 2u);
    EXPECT_EQ(file["scheduled"][0]["fireTime"], "2027-01-06T10:00:00");
    EXPECT_EQ(file["scheduled"][0]["intentData"], R"({"title": "Inactive", "data": "200" })");

    DesktopNotificationService again(Context());
    ASSERT_EQ(again.Channels().size(), 1u);
    ASSERT_EQ(again.Scheduled().size(), 2u);
    // The id handed out by the first instance must still name the same entry here, so ids have to
    // survive the restart along with the notifications.
    again.Cancel(first);
    ASSERT_EQ(again.Scheduled().size(), 1u);
    EXPECT_EQ(again.Scheduled()[0].title, "Later");
    // The channel came from the file, so this instance accepts the send without a RegisterChannel
    // of its own.
    EXPECT_GT(again.Send(Reminder(tomorrow), "brackenly_channel"), 0);
    again.CancelAll();
    EXPECT_TRUE(again.Scheduled().empty());
    EXPECT_TRUE(ReadRecord("notifications.json")["scheduled"].empty());
}

TEST_F(PlatformTest, ADueNotificationIsDeliveredAndCanOpenTheNextRun) {
    {
        DesktopNotificationService service(Context());
        service.RegisterChannel(GameChannel());
        service.Send(Reminder(DateTime(2027, 1, 6, 10, 0, 0, engine::DateTimeKind::Local)), "brackenly_channel");
        clock.Set(DateTime(2027, 1, 6, 10, 0, 5, engine::DateTimeKind::Local));
        EXPECT_EQ(service.DeliverDue(), 1);
        EXPECT_TRUE(service.Scheduled().empty());
        EXPECT_EQ(service.LaunchIntentData(), std::nullopt) << "launched from the launcher unless a setting says so";
    }
    EXPECT_EQ(ReadRecord("notifications.json")["delivered"].size(), 1u);

    struct Case {
        const char* settings;
        std::optional<std::string> intent;
    };
    // Without launchIntentData the answer falls back to the intent of the notification delivered
    // above; a configured value such as "custom" takes its place.
    const Case cases[] = {
        {R"({"launchedFromNotification": true})", std::string(R"({"title": "Inactive", "data": "200" })")},
        {R"({"launchedFromNotification": true, "launchIntentData": "custom"})", std::string("custom")},
        {R"({"launchedFromNotification": false})", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        // Context() hands out a pointer to this member, so it is emptied in place; otherwise Merge
        // would add to the values of the case before.
        settings = engine::Settings();
        settings.Merge(nlohmann::json{{"notifications", nlohmann::json::parse(c.settings)}});
        DesktopNotificationService next(Context());
        EXPECT_EQ(next.LaunchIntentData(), c.intent);
        EXPECT_EQ(next.LaunchIntentData(), c.intent) << "the answer holds for the whole run";
    }
}

} // namespace
} // namespace orrivex::platform::test
