#include "analytics/client/ClientState.h"

#include "analytics/client/AnalyticsFiles.h"

#include "engine/Log.h"
#include "engine/Preferences.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <random>
#include <string_view>
#include <utility>

namespace orrivex::analytics {

EventLogWriter::EventLogWriter() : thread_([this] { Run(); }) {}

EventLogWriter::~EventLogWriter() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    thread_.join(); // the write it holds is finished first
}

bool EventLogWriter::Start(std::vector<std::string> events) {
    {
        std::lock_guard lock(mutex_);
        if (busy_) return false;
        job_ = std::move(events);
        busy_ = true;
    }
    changed_.notify_all();
    return true;
}

void EventLogWriter::Wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return !busy_; });
}

std::optional<bool> EventLogWriter::TakeResult() {
    std::lock_guard lock(mutex_);
    return std::exchange(result_, std::nullopt);
}

void EventLogWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stop_ || job_.has_value(); });
        if (!job_) return; // stopping, and nothing is left
        std::vector<std::string> events = std::move(*job_);
        job_.reset();
        lock.unlock();
        const auto started = std::chrono::steady_clock::now();
        // Without a data folder nothing can be kept, and nothing is gained by waiting to set the flag.
        const bool ok =
            AnalyticsFiles::SaveEventLog(events) || AnalyticsFiles::PathOf(AnalyticsFiles::EVENT_LOG_FILE).empty();
        const auto spent = std::chrono::steady_clock::now() - started;
        ClientState::eventLogWrites.fetch_add(1, std::memory_order_relaxed);
        ClientState::eventLogWriteNanoseconds.fetch_add(uint64_t(std::chrono::nanoseconds(spent).count()),
                                                        std::memory_order_relaxed);
        lock.lock();
        result_ = ok;
        busy_ = false;
        changed_.notify_all();
    }
}

ClientState::ClientState()
    : sessionId(NewSessionId()), uploader(
                                     eventLog, settings, [this] { SaveEventLog(); }, [this] { CollectEvents(true); }) {}

void ClientState::CollectEvents(bool wait) {
    if (!textMaker) return;
    textMaker->Collect(wait, [this](std::string&& text) {
        eventLog.push_back(std::move(text));
        if (eventLog.size() > size_t(std::max(1, settings.MaxPendingEvents))) ApplyEventCap();
    });
}

std::vector<std::string> ClientState::PersistedEvents() const {
    std::vector<std::string> events = eventLog;
    const auto& inFlight = uploader.InFlight();
    events.insert(events.end(), inFlight.begin(), inFlight.end());
    return events;
}

bool ClientState::SaveEventLog() {
    CollectEvents(true);
    // A copy being written in the background is older than this one: it lands first.
    FinishBackgroundWrite();
    ApplyEventCap();
    eventLogSavedAt = std::chrono::steady_clock::now();
    // Without a data folder nothing can be kept, and nothing is gained by waiting to set the flag.
    const bool ok = AnalyticsFiles::SaveEventLog(PersistedEvents()) ||
                    AnalyticsFiles::PathOf(AnalyticsFiles::EVENT_LOG_FILE).empty();
    const auto spent = std::chrono::steady_clock::now() - eventLogSavedAt;
    eventLogWrites.fetch_add(1, std::memory_order_relaxed);
    eventLogWriteNanoseconds.fetch_add(uint64_t(std::chrono::nanoseconds(spent).count()), std::memory_order_relaxed);
    if (!ok) {
        ++eventLogFailures;
        return false;
    }
    eventLogDirty = false;
    eventLogFailures = 0;
    if (installFlagPending) {
        installFlagPending = false;
        if (auto* preferences = orrivex::engine::Preferences::Instance) preferences->SetInt("INSTALL_LOGGED", 1);
    }
    return true;
}

void ClientState::SaveEventLogIfDue() {
    CollectEvents(false);
    CollectBackgroundWrite();
    if (!eventLogDirty) return;
    double wait = std::max(0.0f, settings.EventLogSaveSeconds);
    // After failed writes (a full disk) the next attempt comes later each time, up to a minute.
    if (eventLogFailures > 0) wait = std::min(60.0, std::max(1.0, wait) * double(1 << std::min(eventLogFailures, 6)));
    if (std::chrono::steady_clock::now() - eventLogSavedAt < std::chrono::duration<double>(wait)) return;
    if (!writeInBackground) {
        SaveEventLog();
        return;
    }
    if (!writer) writer = std::make_unique<EventLogWriter>();
    CollectEvents(true);
    ApplyEventCap();
    // While the last copy is still being written the events wait for a later frame.
    if (!writer->Start(PersistedEvents())) return;
    eventLogSavedAt = std::chrono::steady_clock::now();
    eventLogDirty = false;
    backgroundHoldsInstall = installFlagPending;
}

void ClientState::CollectBackgroundWrite() {
    if (!writer) return;
    const auto ok = writer->TakeResult();
    if (!ok) return;
    if (!*ok) {
        ++eventLogFailures;
        eventLogDirty = true;
        return;
    }
    eventLogFailures = 0;
    if (backgroundHoldsInstall && installFlagPending) {
        installFlagPending = false;
        if (auto* preferences = orrivex::engine::Preferences::Instance) preferences->SetInt("INSTALL_LOGGED", 1);
    }
}

void ClientState::FinishBackgroundWrite() {
    if (!writer) return;
    writer->Wait();
    CollectBackgroundWrite();
}

namespace {

// The "time" member of an event text (its default position is the second member), or the smallest
// time when the text has none: an event whose time cannot be read goes first.
int64_t EventTime(const std::string& text) {
    static constexpr std::string_view member = "\"time\":";
    const size_t at = text.find(member);
    if (at == std::string::npos) return INT64_MIN;
    int64_t time = INT64_MIN;
    const char* first = text.data() + at + member.size();
    std::from_chars(first, text.data() + text.size(), time);
    return time;
}

} // namespace

void ClientState::ApplyEventCap() {
    const size_t cap = size_t(std::max(1, settings.MaxPendingEvents));
    const size_t total = eventLog.size() + uploader.InFlight().size();
    if (total <= cap || eventLog.empty()) return;
    // A tenth of the cap goes at once, so that a full list is not sorted again for every new event.
    const size_t keep = cap - std::min(cap - 1, cap / 10);
    const size_t drop = std::min(eventLog.size(), total - std::min(total, keep));
    if (drop == 0) return;
    std::vector<std::pair<int64_t, size_t>> order;
    order.reserve(eventLog.size());
    for (size_t i = 0; i < eventLog.size(); ++i) order.emplace_back(EventTime(eventLog[i]), i);
    std::nth_element(order.begin(), order.begin() + std::ptrdiff_t(drop - 1), order.end());
    std::vector<bool> dropped(eventLog.size(), false);
    for (size_t i = 0; i < drop; ++i) dropped[order[i].second] = true;
    std::vector<std::string> kept;
    kept.reserve(eventLog.size() - drop);
    for (size_t i = 0; i < eventLog.size(); ++i)
        if (!dropped[i]) kept.push_back(std::move(eventLog[i]));
    eventLog = std::move(kept);
    orrivex::engine::Log::Warning("Analytics event log holds more than {} events; dropped the {} oldest", cap, drop);
}

std::string ClientState::NewSessionId() {
    // Not the game's seeded source: two runs with the same seed are still two sessions.
    std::random_device device;
    uint8_t bytes[16];
    for (auto& b : bytes) b = static_cast<uint8_t>(device());
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);
    static constexpr char hex[] = "0123456789abcdef";
    std::string id;
    for (uint8_t b : bytes) {
        id.push_back(hex[b >> 4]);
        id.push_back(hex[b & 0xF]);
    }
    return id;
}

} // namespace orrivex::analytics
