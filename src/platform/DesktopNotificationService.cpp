/*
 * Keeps notification channels and a list of scheduled notifications, and delivers by looking at
 * the clock instead of running a timer. Public calls that change or report the schedule first run
 * DeliverDue, which moves due entries from the scheduled list to the delivered one, so callers see
 * the state as of now. Changes are noted in the history and followed by Save, which hands the
 * record file a full copy of the state. Load reads it back entry by entry. The launch intent is
 * settled once per run, from the settings or the last delivered entry.
 */
#include "platform/DesktopNotificationService.h"

#include "engine/Log.h"
#include "engine/WallClock.h"

#include <algorithm>
#include <climits>

namespace orrivex::platform {
using engine::DateTime;
using engine::DateTimeKind;
using engine::Log;

namespace {

constexpr size_t DeliveredKept = 50;
constexpr size_t NotificationHistoryKept = 50;

Record ToRecord(const NotificationChannel& c) {
    return Record{{"id", c.id},
                  {"name", c.name},
                  {"description", c.description},
                  {"importance", c.importance},
                  {"canBypassDnd", c.canBypassDnd},
                  {"canShowBadge", c.canShowBadge},
                  {"enableLights", c.enableLights},
                  {"enableVibration", c.enableVibration},
                  {"lockScreenVisibility", c.lockScreenVisibility},
                  {"vibrationPattern", c.vibrationPattern}};
}

// Only the id is required; other fields fall back to defaults when absent. A missing id or a field
// of the wrong type throws, and ReadList turns that into a skipped entry.
NotificationChannel ChannelFrom(const Record& r) {
    NotificationChannel c;
    c.id = r.at("id").get<std::string>();
    c.name = r.value("name", "");
    c.description = r.value("description", "");
    c.importance = r.value("importance", 4);
    c.canBypassDnd = r.value("canBypassDnd", false);
    c.canShowBadge = r.value("canShowBadge", false);
    c.enableLights = r.value("enableLights", false);
    c.enableVibration = r.value("enableVibration", false);
    c.lockScreenVisibility = r.value("lockScreenVisibility", 0);
    c.vibrationPattern = r.value("vibrationPattern", std::vector<int64_t>{});
    return c;
}

Record ToRecord(const Notification& n) {
    return Record{{"id", n.id},
                  {"channelId", n.channelId},
                  {"title", n.title},
                  {"text", n.text},
                  {"fireTime", n.fireTime.ToIsoString()},
                  {"smallIcon", n.smallIcon},
                  {"largeIcon", n.largeIcon},
                  {"intentData", n.intentData}};
}

// The id and fire time are required, as a notification can be neither cancelled nor delivered
// without them. A fire time that does not parse throws like a missing one, so ReadList skips the
// entry.
Notification NotificationFrom(const Record& r) {
    Notification n;
    n.id = r.at("id").get<int>();
    n.channelId = r.value("channelId", "");
    n.title = r.value("title", "");
    n.text = r.value("text", "");
    if (!DateTime::TryParseIso(r.at("fireTime").get<std::string>(), DateTimeKind::Local, n.fireTime))
        throw std::invalid_argument("fireTime is not a date-time");
    n.smallIcon = r.value("smallIcon", "");
    n.largeIcon = r.value("largeIcon", "");
    n.intentData = r.value("intentData", "");
    return n;
}

// Reads each entry of a list on its own, so that one damaged entry does not cost the others.
template <class T, class Read>
void ReadList(const Record& stored, const char* key, const std::string& file, std::vector<T>& out, Read read) {
    auto list = stored.find(key);
    if (list == stored.end() || !list->is_array()) return;
    for (const auto& item : *list) {
        try {
            out.push_back(read(item));
        } catch (const std::exception& e) {
            Log::Warning("{}: skipped an entry of {} ({})", file, key, e.what());
        }
    }
}

} // namespace

DesktopNotificationService::DesktopNotificationService(const DesktopContext& context)
    : settings_(context.settings, "notifications"), file_(context.dataFolder, "notifications.json") {
    Load();
}

void DesktopNotificationService::Load() {
    file_.Load([this](const Record& stored) {
        const std::string file = file_.Path().string();
        ReadList(stored, "channels", file, channels_, ChannelFrom);
        ReadList(stored, "scheduled", file, scheduled_, NotificationFrom);
        // Identifiers are positive: Send returns 0 for a refusal and takes 0 or less as a request
        // to assign one, so a stored entry with such an id is dropped.
        std::erase_if(scheduled_, [](const Notification& n) { return n.id <= 0; });
        // Read as 64 bits and then clamped, so that an edited number still fits: 0 becomes 1, and
        // 3000000000 becomes 2147483647.
        if (auto it = stored.find("nextId"); it != stored.end() && it->is_number_integer())
            nextId_ = int(std::clamp<int64_t>(it->get<int64_t>(), 1, INT_MAX));
        if (auto it = stored.find("delivered"); it != stored.end() && it->is_array()) delivered_ = *it;
        if (auto it = stored.find("history"); it != stored.end() && it->is_array()) history_ = *it;
    });
}

void DesktopNotificationService::Save() {
    Record channels = Record::array();
    for (const auto& c : channels_) channels.push_back(ToRecord(c));
    Record scheduled = Record::array();
    for (const auto& n : scheduled_) scheduled.push_back(ToRecord(n));
    file_.SaveSoon(Record{{"channels", std::move(channels)},
                          {"nextId", nextId_},
                          {"scheduled", std::move(scheduled)},
                          {"delivered", delivered_},
                          {"history", history_}});
}

void DesktopNotificationService::Note(const Record& entry) {
    Record stamped{{"time", RecordFile::Timestamp()}};
    stamped.update(entry);
    RecordFile::Append(history_, std::move(stamped), NotificationHistoryKept);
}

bool DesktopNotificationService::ChannelKnown(const std::string& id) const {
    return std::any_of(channels_.begin(), channels_.end(), [&](const NotificationChannel& c) { return c.id == id; });
}

int DesktopNotificationService::DeliverDue() {
    // Without a wall clock nothing counts as due, and everything stays scheduled.
    if (!engine::WallClock::Instance) return 0;
    const DateTime now = engine::WallClock::Instance->UtcNow();
    int delivered = 0;
    for (auto it = scheduled_.begin(); it != scheduled_.end();) {
        // Fire times are held as local time, so they are converted before being compared with the
        // UTC clock. A time equal to now is due.
        if (it->fireTime.ToUniversalTime() > now) {
            ++it;
            continue;
        }
        Record entry = ToRecord(*it);
        entry["deliveredAt"] = RecordFile::Timestamp();
        RecordFile::Append(delivered_, std::move(entry), DeliveredKept);
        Log::Info("Notification {} delivered: {}", it->id, it->title);
        // Erasing gives the next entry's iterator, so the loop steps forward only for entries it
        // keeps. Entries are delivered in list order, not by fire time.
        it = scheduled_.erase(it);
        ++delivered;
    }
    // Nearly all calls pass through here, so a save is asked for only when something moved.
    if (delivered > 0) Save();
    return delivered;
}

void DesktopNotificationService::RegisterChannel(const NotificationChannel& channel) {
    DeliverDue();
    if (channel.id.empty()) {
        Log::Warning("A notification channel needs an identifier; not registered");
        return;
    }
    auto it = std::find_if(channels_.begin(), channels_.end(),
                           [&](const NotificationChannel& c) { return c.id == channel.id; });
    // Registering a known id replaces the channel in place, keeping its position and avoiding a
    // duplicate.
    if (it != channels_.end()) *it = channel;
    else channels_.push_back(channel);
    Note({{"event", "registerChannel"}, {"channelId", channel.id}});
    Save();
}

// Hands out the next number that no scheduled notification holds. With nextId_ at 5 and ids 5 and
// 6 scheduled, it returns 7 and leaves 8 for the next call. After INT_MAX the count starts again
// at 1; delivered notifications do not block their old ids.
int DesktopNotificationService::NextFreeId() {
    for (;;) {
        int id = nextId_;
        nextId_ = nextId_ == INT_MAX ? 1 : nextId_ + 1;
        bool used =
            std::any_of(scheduled_.begin(), scheduled_.end(), [id](const Notification& n) { return n.id == id; });
        if (!used) return id;
    }
}

int DesktopNotificationService::Send(const Notification& notification, const std::string& channelId) {
    DeliverDue();
    if (!ChannelKnown(channelId)) {
        Log::Warning("Notification channel '{}' is not registered; the notification is not scheduled", channelId);
        return 0;
    }
    Notification n = notification;
    n.channelId = channelId;
    // UTC times are converted to local; times of another kind keep their ticks and are marked
    // local below.
    if (n.fireTime.Kind() == DateTimeKind::Utc) n.fireTime = n.fireTime.ToLocalTime();
    // A notification stores whole seconds, as the file shows them.
    n.fireTime =
        DateTime(n.fireTime.Ticks() - n.fireTime.Ticks() % engine::TimeSpan::TicksPerSecond, DateTimeKind::Local);
    if (n.id <= 0) n.id = NextFreeId();
    // Sending with an id already scheduled replaces the earlier notification, so an id occurs once
    // in the list.
    std::erase_if(scheduled_, [&](const Notification& s) { return s.id == n.id; });
    scheduled_.push_back(n);
    Note({{"event", "schedule"}, {"id", n.id}, {"fireTime", n.fireTime.ToIsoString()}});
    Save();
    DeliverDue(); // a time already past is delivered at once, as the device would show it
    return n.id;
}

void DesktopNotificationService::Cancel(int id) {
    // Delivery comes first, so a notification already due counts as shown: cancelling it now finds
    // nothing, and the history says so.
    DeliverDue();
    size_t removed = std::erase_if(scheduled_, [id](const Notification& n) { return n.id == id; });
    Note({{"event", "cancel"}, {"id", id}, {"found", removed > 0}});
    Save();
}

void DesktopNotificationService::CancelAll() {
    DeliverDue();
    // The count is taken before the list is cleared.
    Note({{"event", "cancelAll"}, {"count", scheduled_.size()}});
    scheduled_.clear();
    Save();
}

std::vector<Notification> DesktopNotificationService::Scheduled() {
    DeliverDue();
    return scheduled_;
}

std::optional<std::string> DesktopNotificationService::LaunchIntentData() {
    // The outer optional says whether the question was settled, the inner one whether there is an
    // intent. A settled "not opened from a notification" is therefore returned too, without being
    // worked out again.
    if (launchIntent_) return *launchIntent_;
    // A notification that fell due while the app was closed must reach the delivered list first,
    // as its last entry may supply the intent below.
    DeliverDue();
    std::optional<std::string> intent;
    if (settings_.Flag("launchedFromNotification", false)) {
        // The raw value is tested so that a configured empty text counts as an answer and does not
        // fall through to the delivered list.
        if (settings_.Raw("launchIntentData").is_string()) {
            intent = settings_.Text("launchIntentData");
        } else if (!delivered_.empty() && delivered_.back().is_object()) {
            const auto& last = delivered_.back();
            auto data = last.find("intentData");
            intent = data != last.end() && data->is_string() ? data->get<std::string>() : std::string();
        } else {
            intent = std::string();
        }
        Log::Info("The app was opened from a notification (intent data: {})", *intent);
    }
    launchIntent_ = intent;
    return intent;
}

} // namespace orrivex::platform
