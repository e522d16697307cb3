/*
 * Checks which notifications the game schedules, cancels and reports, mostly through the fixture's
 * fake service. Running frames moves the wall clock with game time, so the inactivity reminder has
 * to be pushed forward again and again to stay about a day ahead. The tests compare the scheduled
 * list with the ids kept in the persistent data. The last one uses the desktop service instead and
 * reads back the file it writes.
 */
#include "ServicesFixture.h"
#include "core/data/PersistentData.h"

#include "engine/FileSystem.h"
#include "platform/DesktopNotificationService.h"
#include "platform/RecordFile.h"

namespace orrivex::services::test {
namespace {

using namespace engine;
using Type = NotificationController::NotificationType;

// Both sides are in UTC before the subtraction, so the local time zone does not shift the result.
TimeSpan Ahead(const platform::Notification& n) { return n.fireTime.ToUniversalTime() - WallClock::Instance->UtcNow(); }

TEST_F(ServicesTest, OneReminderIsKeptADayAheadWhileTheGameRuns) {
    SetNow(2027, 1, 5, 10, 0);
    Frame();
    ASSERT_EQ(fakes.notifications.channels.size(), 1u);
    const platform::NotificationChannel& channel = fakes.notifications.channels[0];
    EXPECT_EQ(channel.id, "brackenly_channel");
    EXPECT_EQ(channel.name, "brackenly_channel");
    EXPECT_EQ(channel.description, "Brackenly Notification");
    EXPECT_EQ(channel.importance, 4);
    EXPECT_FALSE(channel.canBypassDnd || channel.canShowBadge || channel.enableLights || channel.enableVibration);
    EXPECT_EQ(channel.lockScreenVisibility, 0);
    EXPECT_TRUE(channel.vibrationPattern.empty());

    ASSERT_EQ(fakes.notifications.scheduled.size(), 1u);
    platform::Notification reminder = fakes.notifications.scheduled[0];
    EXPECT_EQ(reminder.channelId, "brackenly_channel");
    EXPECT_EQ(reminder.title, "NotificationInactiveTitle") << "the term's text (no translations loaded here)";
    EXPECT_EQ(reminder.text, "NotificationInactiveDesc");
    EXPECT_EQ(reminder.intentData, R"({"title": "Inactive", "data": "200" })");
    EXPECT_TRUE(reminder.smallIcon.empty() && reminder.largeIcon.empty());
    EXPECT_LE(Ahead(reminder), TimeSpan::FromDays(1));
    // The clock moves on with the frame itself, so the remaining time may already be slightly
    // under a day; 0.1 s allows for that.
    EXPECT_GE(Ahead(reminder), TimeSpan::FromDays(1) - TimeSpan::FromSeconds(0.1)) << "scheduled this frame";
    // The stored id has to follow the reminder each time it is replaced, or it would point to a
    // notification that no longer exists.
    EXPECT_EQ(gd.persistentData.notificationData.inactiveId, reminder.id);

    // Ten minutes of play: still one reminder, never more than 30 s short of a day ahead.
    for (int minute = 0; minute < 10; ++minute) {
        Advance(60.0f);
        ASSERT_EQ(fakes.notifications.scheduled.size(), 1u);
        const TimeSpan ahead = Ahead(fakes.notifications.scheduled[0]);
        EXPECT_LE(ahead, TimeSpan::FromDays(1));
        // The reminder is renewed about every 30 s, so just before a renewal it is up to 30 s
        // short of a day; the extra 0.1 s covers the frame length.
        EXPECT_GE(ahead, TimeSpan::FromDays(1) - TimeSpan::FromSeconds(30.1));
        EXPECT_EQ(gd.persistentData.notificationData.inactiveId, fakes.notifications.scheduled[0].id);
    }
    // Ten minutes are 600 s, and one renewal per 30 s makes 20, each of which cancels everything
    // before scheduling again.
    EXPECT_GE(fakes.notifications.cancelAllCalls, 20);
}

TEST_F(ServicesTest, PauseCancelsTheOfflineLimitNoticeAndKeepsTheReminder) {
    Frame();
    notifications->SendNotification(Type::OfflineLimitReached, WallClock::Instance->Now().AddHours(3));
    const int limitId = gd.persistentData.notificationData.offlineEarningsLimitId;
    // A zero id would mean that no notice was stored, and the cancellation check below would then
    // prove nothing.
    ASSERT_NE(limitId, 0);
    // The reminder was scheduled first, in the frame above, so the last entry is the offline limit
    // notice.
    EXPECT_EQ(fakes.notifications.scheduled.back().intentData, R"({"title": "OfflineLimitReached", "data": "200" })");
    EXPECT_EQ(fakes.notifications.scheduled.back().title, "NotificationOfflineLimitTitle");
    // Only the id of the limit notice may be cancelled; the reminder must survive, because it is
    // meant for the time the player is away.
    rt.Pause(true);
    EXPECT_EQ(fakes.notifications.cancelled, std::vector<int>{limitId});
    ASSERT_EQ(fakes.notifications.scheduled.size(), 1u);
    EXPECT_EQ(fakes.notifications.scheduled[0].id, gd.persistentData.notificationData.inactiveId);
    rt.Pause(false);
    EXPECT_EQ(fakes.notifications.cancelled.size(), 1u) << "resuming cancels nothing";
}

class LaunchTest : public ServicesTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LaunchTest, OpeningFromTheReminderIsReportedOnce) {
    // Set before the first frame, so the intent is already there when the game starts up.
    if (GetParam()) fakes.notifications.launchIntent = R"({"title": "Inactive", "data": "200" })";
    Frame();
    // 40 s spans at least one renewal of the reminder, so a click reported again with each renewal
    // would be counted.
    Advance(40.0f);
    const auto events = TakeEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), "event notificationClicked"), GetParam() ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(FromLauncherOrReminder, LaunchTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "FromReminder" : "FromLauncher";
                         });

// The desktop's notifications keep what a device would: the channel and the one reminder, with the
// intent data as the game wrote it, in a file of the data folder.
TEST_F(ServicesTest, DesktopRecordShowsTheChannelAndTheReminder) {
    platform::DesktopNotificationService desktop({fakes.dispatcher, nullptr, services.folder().Path()});
    // Replaced before the test's first frame, so the channel is registered with the desktop
    // service too.
    platform::NotificationService::Instance = &desktop;
    SetNow(2027, 1, 5, 10, 0);
    Frame();
    Advance(65.0f);
    platform::RecordFile::FlushAll(); // the record as a restart would find it
    const auto text = FileSystem::ReadText(services.folder().Path() / "notifications.json");
    ASSERT_TRUE(text);
    const auto record = platform::Record::parse(*text);
    ASSERT_EQ(record["channels"].size(), 1u);
    EXPECT_EQ(record["channels"][0]["id"], "brackenly_channel");
    ASSERT_EQ(record["scheduled"].size(), 1u);
    EXPECT_EQ(record["scheduled"][0]["intentData"], R"({"title": "Inactive", "data": "200" })");
    // In 65 s the reminder is renewed at about 30 s and 60 s. The last renewal happens at
    // 10:01:00, which puts the reminder at that time on the next day.
    EXPECT_EQ(record["scheduled"][0]["fireTime"], "2027-01-06T10:01:00");
    EXPECT_EQ(record["scheduled"][0]["id"], gd.persistentData.notificationData.inactiveId);
    // The desktop service is local to this test, so the global pointer returns to the fixture's
    // fake.
    platform::NotificationService::Instance = &fakes.notifications;
}

} // namespace
} // namespace orrivex::services::test
