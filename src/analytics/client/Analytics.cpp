#include "analytics/client/Analytics.h"

#include "analytics/client/AnalyticsComponent.h"
#include "analytics/client/AnalyticsFiles.h"
#include "analytics/client/AnalyticsPlatform.h"
#include "analytics/client/AnalyticsReservedFields.h"
#include "analytics/client/ClientState.h"
#include "analytics/client/DeviceAnalyticsPlatform.h"
#include "analytics/client/EventJson.h"
#include "analytics/client/NumberText.h"
#include "engine/DateTime.h"
#include "engine/GameTime.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/WallClock.h"

#include <algorithm>
#include <chrono>
#include <clocale>
#include <locale>
#include <memory>
#include <system_error>

namespace orrivex::analytics {

using orrivex::engine::Log;

namespace {

std::unique_ptr<ClientState>& StateSlot() {
    static std::unique_ptr<ClientState> state;
    return state;
}

ClientState& State() {
    auto& slot = StateSlot();
    if (!slot) slot = std::make_unique<ClientState>();
    return *slot;
}

// The installed platform, else the device information service when one runs.
AnalyticsPlatform* Platform() {
    if (AnalyticsPlatform::Instance) return AnalyticsPlatform::Instance;
    static DeviceAnalyticsPlatform device;
    return device.Available() ? &device : nullptr;
}

int64_t UtcMillisecondsNow() {
    if (auto* clock = orrivex::engine::WallClock::Instance)
        return (clock->UtcNow().Ticks() - orrivex::engine::DateTime::UnixEpochTicks) /
               orrivex::engine::TimeSpan::TicksPerMillisecond;
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Writes one member's value in the form the collector receives: numbers as the double their text
// in the general format reads back as, texts and enumeration names as JSON strings.
void AppendValue(std::string& out, const Value& value) {
    struct Writer {
        std::string& out;
        void Number(double v) const { NumberText::AppendGeneral(out, v, 15); }
        void operator()(std::monostate) const {}
        void operator()(const std::string& v) const { EventJson::AppendString(out, v); }
        // An integer's decimal text read back as a double is the double nearest to it: a plain
        // conversion gives the same.
        void operator()(int32_t v) const { NumberText::AppendIntegerMember(out, v); }
        void operator()(int64_t v) const { NumberText::AppendIntegerMember(out, v); }
        void operator()(float v) const { NumberText::AppendFloatMember(out, v); }
        void operator()(double v) const { NumberText::AppendDoubleMember(out, v); }
        void operator()(const Decimal& d) const { Number(NumberText::Parse(d.Text()).value_or(0.0)); }
        void operator()(const EnumValue& e) const { EventJson::AppendString(out, e.name); }
        void operator()(bool) const {}
    };
    std::visit(Writer{out}, value);
}

using Members = std::vector<std::pair<std::string_view, const Value*>>;

// Sets a source's members over `members` in their order: a key already present takes the later value
// in its earlier place. Empty values are left out; false at a value of a kind the collector does not
// take (a bool), which `bad` is told of and which is left out too.
template <class Bad>
void AddMembers(Members& members, const Parameters& source, Bad&& bad) {
    for (const auto& entry : source) {
        const std::string& key = entry.first;
        const Value& value = entry.second;
        if (std::holds_alternative<std::monostate>(value)) continue;
        if (std::holds_alternative<bool>(value)) {
            bad(key, value);
            continue;
        }
        auto it = std::find_if(members.begin(), members.end(), [&](const auto& m) { return m.first == key; });
        if (it != members.end()) it->second = &value;
        else members.emplace_back(key, &value);
    }
}

void AppendMembers(std::string& out, const Members& members) {
    for (const auto& [key, value] : members) {
        out.push_back(',');
        EventJson::AppendString(out, key);
        out.push_back(':');
        AppendValue(out, *value);
    }
}

// The members every event shares, written once (see ClientState::SharedMembers).
void MakeSharedMembers(ClientState::SharedMembers& shared, const Parameters& defaults, const Parameters& ab,
                       const Parameters& user) {
    shared = {};
    shared.made = true;
    const auto& first = defaults.Entries();
    if (first.size() < 2 || first[0].first != "type" || first[1].first != "time") return;
    for (size_t i = 2; i < first.size(); ++i)
        if (std::holds_alternative<bool>(first[i].second)) return;
    for (const Parameters* source : {&ab, &user})
        for (const auto& [key, value] : *source)
            if (key == "type" || key == "time" || std::holds_alternative<bool>(value)) return;
    Members members;
    auto none = [](const std::string&, const Value&) {};
    AddMembers(members, defaults, none);
    members.erase(members.begin(), members.begin() + 2);
    AddMembers(members, ab, none);
    AddMembers(members, user, none);
    AppendMembers(shared.text, members);
    shared.keys = {"type", "time"};
    for (const auto& member : members) shared.keys.emplace_back(member.first);
    std::sort(shared.keys.begin(), shared.keys.end());
    for (const auto& key : shared.keys) shared.keyLengths |= uint64_t(1) << std::min<size_t>(key.size(), 63);
    shared.usable = true;
}

// Whether a source names none of the shared members (of those it would set: empty and bool values
// set nothing).
bool NamesNoneOf(const Parameters& source, const std::vector<std::string>& keys) {
    for (const auto& [key, value] : source) {
        if (std::holds_alternative<std::monostate>(value) || std::holds_alternative<bool>(value)) continue;
        if (std::binary_search(keys.begin(), keys.end(), key)) return false;
    }
    return true;
}

// Whether an event's map can go to the text maker as it is: it names none of the shared members and
// holds no value that logs a line when the text is made (a bool).
bool Queueable(const Parameters& source, const ClientState::SharedMembers& shared) {
    for (const auto& [key, value] : source) {
        if (std::holds_alternative<bool>(value)) return false;
        if (std::holds_alternative<std::monostate>(value)) continue;
        if (!((shared.keyLengths >> std::min<size_t>(key.size(), 63)) & 1)) continue;
        if (std::binary_search(shared.keys.begin(), shared.keys.end(), key)) return false;
    }
    return true;
}

// Whether late parameters with these keys can be set over an event's own in the text maker: they
// name none of the shared members and no key reserved for the tests. Looked at once per list.
bool LateQueueable(const LateParameters& late, ClientState::SharedMembers& shared) {
    if (!late.fill || !late.keys) return false;
    if (shared.lateKeys != late.keys) {
        shared.lateKeys = late.keys;
        shared.lateKeysClear = std::none_of(late.keys->begin(), late.keys->end(), [&](const std::string& key) {
            return key.starts_with("ab_") || std::binary_search(shared.keys.begin(), shared.keys.end(), key);
        });
    }
    return shared.lateKeysClear;
}

// Whether a map's entries are all set as they are: no key reserved for the tests, no value that the
// event leaves out (which would change where a key of two maps stands).
bool Plain(const Parameters& source) {
    for (const auto& [key, value] : source)
        if (key.starts_with("ab_") || std::holds_alternative<std::monostate>(value) ||
            std::holds_alternative<bool>(value))
            return false;
    return true;
}

// The text maker's work (its own thread): the same text as the shared path below writes.
void MakeEventText(EventTextMaker::Job& job) {
    thread_local Members members;
    thread_local size_t lastBytes = 512;
    thread_local Parameters late;
    thread_local LateParameters::Fill lastFill = nullptr;
    members.clear();
    auto none = [](const std::string&, const Value&) {};
    AddMembers(members, job.parameters, none);
    if (job.hasMore) AddMembers(members, job.more, none);
    if (job.lateFill) {
        if (job.lateFill != lastFill) late.Clear();
        lastFill = job.lateFill;
        job.lateFill(job.lateData, late);
        AddMembers(members, late, none);
    }
    std::string& text = job.text;
    text.clear();
    text.reserve(lastBytes + 64);
    text += "{\"type\":";
    EventJson::AppendString(text, job.type);
    text += ",\"time\":";
    NumberText::AppendIntegerMember(text, job.timeMs);
    text += *job.shared;
    AppendMembers(text, members);
    text.push_back('}');
    lastBytes = text.size();
}

} // namespace

AnalyticsBuilder& Analytics::Builder() { return State().builder; }

bool Analytics::IsInitialised() { return State().initialised; }

void Analytics::Init(const Settings& settings) {
    ClientState& s = State();
    if (s.initialised) return;

    s.settings = settings;
    s.uploader.SetInitialPushInterval(settings.PushInterval);

    s.initialised = true;
    if (auto* scene = orrivex::engine::Scene::Instance) {
        auto& object = scene->CreateObject("OrrivexAnalytics");
        object.AddComponent<AnalyticsComponent>();
    }

    FixNumberCulture();

    AnalyticsFiles::LoadUserProperties(s.userProperties, s.settings);
    s.sharedMembers.made = false;
    if (!s.settings.InitProperties().Empty()) {
        for (const auto& [key, value] : s.settings.InitProperties()) s.userProperties.Set(key, value);
        AnalyticsFiles::SaveUserProperties(s.userProperties);
    }

    AnalyticsFiles::LoadEventLog(s.eventLog, s.settings);
    s.ApplyEventCap();
    s.abParameters = GetABTestParameters();
    s.sharedMembers.made = false;

    // "install" reaches the event log file before the flag that says it was logged reaches the
    // preferences: the flag is set once that file is written (ClientState::SaveEventLog).
    auto* preferences = orrivex::engine::Preferences::Instance;
    const bool install = !preferences || preferences->GetInt("INSTALL_LOGGED", 0) == 0;
    if (install) LogEvent("install");
    LogEvent("session_start");
    // Events the game logged while the client was being set up follow, with the time they happened.
    std::vector<ClientState::HeldEvent> held = std::move(s.held);
    s.held.clear();
    for (auto& event : held) LogEventInternal(event.name, RemoveReservedKeys(event.parameters), event.timeMs);
    if (install) {
        s.installFlagPending = true;
        s.SaveEventLog();
    }

    s.reservedKeywords = AnalyticsReservedFields::All();

    // The shipped default: worth a line in the log, not a warning on every start.
    if (s.settings.CollectorHost.empty() && s.settings.Allows(LogLevel::WARNING))
        Log::Info("Analytics collector host is not set; events stay on the device");

    CollectAdvertisingIdentifier();
}

void Analytics::FixNumberCulture() {
    // The whole game reads and writes numbers with "." from here on, whatever the device's language.
    std::setlocale(LC_NUMERIC, "C");
    std::locale::global(std::locale(std::locale(), std::locale::classic(), std::locale::numeric));
}

void Analytics::LogEvent(const std::string& eventName) { LogEventInternal(eventName, Parameters{}); }

void Analytics::LogEvent(const std::string& eventName, const Parameters& parameters) {
    // The copy without the refused keys is only made when there is one to leave out.
    bool refused = false;
    for (const auto& entry : parameters)
        if (entry.first.starts_with("ab_") || !State().reservedKeywords.empty()) refused = true;
    if (refused) LogEventInternal(eventName, RemoveReservedKeys(parameters));
    else LogEventInternal(eventName, parameters);
}

void Analytics::LogEventWhenReady(const std::string& eventName, Parameters parameters) {
    ClientState& s = State();
    if (s.initialised) return LogEvent(eventName, parameters);
    if (s.held.size() >= MaxHeldEvents) {
        if (!s.warnedHeldFull)
            Log::Warning("Analytics is not running yet; events beyond {} are dropped", MaxHeldEvents);
        s.warnedHeldFull = true;
        return;
    }
    s.held.push_back({eventName, std::move(parameters), UtcMillisecondsNow()});
}

void Analytics::LogEventWhenReady(const std::string& eventName, Parameters parameters, const Parameters& more) {
    LogEventWhenReadyMerged(eventName, parameters, more, nullptr);
}

void Analytics::LogEventWhenReady(const std::string& eventName, Parameters parameters, Parameters&& more) {
    LogEventWhenReadyMerged(eventName, parameters, more, &more);
}

void Analytics::LogEventWhenReadyMerged(const std::string& eventName, Parameters& parameters, const Parameters& more,
                                        Parameters* ownMore) {
    ClientState& s = State();
    // The two maps are read as one where that gives the same event: no key of either refused, and no
    // value that the event leaves out (which would change where a key of both stands).
    bool asOne = s.initialised && s.reservedKeywords.empty();
    if (asOne && Plain(parameters) && Plain(more))
        return LogEventInternal(eventName, parameters, std::nullopt, &more, &parameters, ownMore);
    for (const auto& [key, value] : more) parameters.Set(key, value);
    LogEventWhenReady(eventName, std::move(parameters));
}

void Analytics::LogEventWhenReady(const std::string& eventName, Parameters parameters, LateParameters& late) {
    ClientState& s = State();
    // Queued as it is where the two maps would be read as one and the text maker takes the event.
    if (s.initialised && s.reservedKeywords.empty() && s.defaultParameters && s.sharedMembers.made &&
        LateQueueable(late, s.sharedMembers) && Plain(parameters) &&
        QueueEvent(eventName, UtcMillisecondsNow(), parameters, nullptr, &parameters, nullptr, &late))
        return;
    // Otherwise the map is made here, over a map of its own (the one the event hands back may hold
    // another's entries).
    thread_local Parameters made;
    made.Clear();
    if (late.fill) late.fill(late.data, made);
    LogEventWhenReadyMerged(eventName, parameters, made, &made);
}

void Analytics::LogScreen(const std::string& screenName) {
    LogEventInternal("screen", Parameters{{"screen_name", screenName}});
}

void Analytics::LogButton(const std::string& screenName, const std::string& buttonName) {
    LogEventInternal("button", Parameters{{"screen_name", screenName}, {"button", buttonName}});
}

void Analytics::LogPurchase(const std::string& sku, double price, const std::string& currency,
                            const std::string& receipt) {
    LogEventInternal("purchase",
                     Parameters{{"sku", sku}, {"price", price}, {"currency", currency}, {"receipt", receipt}});
}

void Analytics::LogPurchase(const std::string& sku, double price, const std::string& currency,
                            const std::string& receipt, const Parameters& parameters) {
    Parameters all{{"sku", sku}, {"price", price}, {"currency", currency}, {"receipt", receipt}};
    for (const auto& [key, value] : RemoveReservedKeys(parameters)) all.Set(key, value);
    LogEventInternal("purchase", all);
}

void Analytics::LogEventInternal(const std::string& eventName, const Parameters& parameters,
                                 std::optional<int64_t> timeMs, const Parameters* more, Parameters* ownParameters,
                                 Parameters* ownMore) {
    // Without settings the event would go out without the app's identity; it is not kept.
    if (!RequireInitialised()) return;
    ClientState& s = State();
    // Most events only need their time and the shared members as they stand.
    if (s.defaultParameters && s.sharedMembers.made &&
        QueueEvent(eventName, timeMs ? *timeMs : UtcMillisecondsNow(), parameters, more, ownParameters, ownMore))
        return;
    const Parameters& defaults = GetDefaultParameters(eventName);
    if (timeMs) s.defaultParameters->Set("time", *timeMs);

    // The members in their order, each source after the other: a key already present takes the later
    // value in its earlier place. Views only; the text is written straight from the sources. The
    // members every event shares are written once, while the event's own name none of them.
    auto bad = [&](const std::string& key, const Value& value) {
        // A value of a kind the collector does not take is a caller's mistake worth a line.
        if (s.settings.Allows(LogLevel::ERROR))
            Log::Error("Analytics property : " + key + " has invalid type of: " + TypeName(value));
    };
    if (!s.sharedMembers.made) {
        // The text maker reads the shared text of the events it holds: they are finished first.
        s.CollectEvents(true);
        MakeSharedMembers(s.sharedMembers, defaults, s.abParameters, s.userProperties);
    }
    if (const int64_t* time = std::get_if<int64_t>(&defaults.Entries()[1].second);
        time && QueueEvent(eventName, *time, parameters, more, ownParameters, ownMore))
        return;
    // Made here, the event follows those the text maker holds.
    s.CollectEvents(true);
    const bool shared = s.sharedMembers.usable && NamesNoneOf(parameters, s.sharedMembers.keys) &&
                        (!more || NamesNoneOf(*more, s.sharedMembers.keys));
    thread_local Members members;
    members.clear();
    if (!shared) {
        AddMembers(members, defaults, bad);
        AddMembers(members, s.abParameters, bad);
        AddMembers(members, s.userProperties, bad);
    }
    AddMembers(members, parameters, bad);
    if (more) AddMembers(members, *more, bad);

    std::string text;
    text.reserve(s.lastEventBytes + 64);
    if (shared) {
        const auto& first = defaults.Entries();
        text += "{\"type\":";
        AppendValue(text, first[0].second);
        text += ",\"time\":";
        AppendValue(text, first[1].second);
        text += s.sharedMembers.text;
        AppendMembers(text, members);
    } else {
        AppendMembers(text, members);
        if (text.empty()) text.push_back(',');
        text[0] = '{';
    }
    text.push_back('}');
    s.lastEventBytes = text.size();

    if (s.settings.Allows(LogLevel::DEBUG)) Log::Info(text);
    s.eventLog.push_back(std::move(text));
    s.eventLogDirty = true;
    if (s.eventLog.size() > size_t(std::max(1, s.settings.MaxPendingEvents))) s.ApplyEventCap();
}

bool Analytics::QueueEvent(const std::string& eventName, int64_t timeMs, const Parameters& parameters,
                           const Parameters* more, Parameters* ownParameters, Parameters* ownMore,
                           LateParameters* late) {
#ifdef __EMSCRIPTEN__
    // The page has no threads.
    (void)eventName, (void)timeMs, (void)parameters, (void)more, (void)ownParameters, (void)ownMore, (void)late;
    return false;
#else
    ClientState& s = State();
    if (!s.eventsInBackground || !s.sharedMembers.usable) return false;
    if (!Queueable(parameters, s.sharedMembers) || (more && !Queueable(*more, s.sharedMembers))) return false;
    // An event past the cap drops the oldest with a line of its own, in its place: made here.
    const size_t outstanding = s.textMaker ? s.textMaker->Outstanding() : 0;
    if (s.eventLog.size() + outstanding + 1 > size_t(std::max(1, s.settings.MaxPendingEvents))) return false;
    if (!s.textMaker) {
        try {
            s.textMaker = std::make_unique<EventTextMaker>(&MakeEventText);
        } catch (const std::system_error&) {
            s.eventsInBackground = false; // no thread to be had: the texts are made here
            return false;
        }
    }
    EventTextMaker::Job& job = s.textMaker->Next();
    job.type = eventName;
    job.timeMs = timeMs;
    job.shared = &s.sharedMembers.text;
    // A map the caller hands over is swapped with the job's, which goes back with its room.
    if (ownParameters) std::swap(job.parameters, *ownParameters);
    else job.parameters = parameters;
    job.hasMore = more != nullptr;
    if (ownMore) std::swap(job.more, *ownMore);
    else if (more) job.more = *more;
    // Late parameters' numbers are swapped in likewise; their map is made with the text.
    job.lateFill = late ? late->fill : nullptr;
    if (late) std::swap(job.lateData, late->data);
    job.line = s.settings.Allows(LogLevel::DEBUG) ? Log::ReserveInfo(&EventTextMaker::Hurry, s.textMaker.get()) : 0;
    s.textMaker->Submit();

    s.eventLogDirty = true;
    return true;
#endif
}

bool Analytics::isReservedKey(const std::string& key) {
    ClientState& s = State();
    const char* suffix = nullptr;
    if (std::find(s.reservedKeywords.begin(), s.reservedKeywords.end(), key) != s.reservedKeywords.end())
        suffix = ", RESERVED FOR SYSTEM USAGE";
    else if (key.starts_with("ab_")) suffix = ", RESERVED FOR AB TESTS";
    if (!suffix) return false;
    if (s.settings.Allows(LogLevel::ERROR)) Log::Error("PROHIBITED ANALYTICS KEY: " + key + suffix);
    return true;
}

Parameters Analytics::RemoveReservedKeys(const Parameters& parameters) {
    Parameters kept;
    for (const auto& [key, value] : parameters)
        if (!isReservedKey(key)) kept.Set(key, value);
    return kept;
}

const Parameters& Analytics::GetDefaultParameters(const std::string& eventName) {
    ClientState& s = State();
    if (!s.defaultParameters) {
        s.defaultParameters.emplace();
        s.defaultParameters->Set("type", eventName);
        s.defaultParameters->Set("time", UtcMillisecondsNow());
        s.defaultParameters->Set("sid", s.sessionId);
        s.defaultParameters->Set("app_id", s.settings.BundleIdentifier);
        s.defaultParameters->Set("version", s.settings.BundleVersion);
        s.defaultParameters->Set("os", std::string("android"));
        s.defaultParameters->Set("os_version", GetAndroidVersion());
        s.defaultParameters->Set("udid", s.settings.DeviceIdentifier);
    }
    s.defaultParameters->Set("type", eventName);
    s.defaultParameters->Set("time", UtcMillisecondsNow());
    return *s.defaultParameters;
}

Parameters Analytics::GetABTestParameters() {
    Parameters parameters;
    for (ABTest& test : State().settings.ABTests) parameters.Set(test.ParameterKey(), test.GroupID());
    return parameters;
}

int32_t Analytics::GetAndroidVersion() {
    ClientState& s = State();
    if (s.androidVersion <= 0)
        if (auto* platform = Platform()) s.androidVersion = platform->AndroidApiLevel();
    return s.androidVersion;
}

// Before Init the map in memory is not yet the one on disk, and saving it would wipe the file.
bool Analytics::RequireInitialised() {
    ClientState& s = State();
    if (s.initialised) return true;
    if (s.settings.Allows(LogLevel::ERROR)) Log::Error("Please initialise Analytics first");
    return false;
}

void Analytics::SetUserPropertyValue(const std::string& key, Value value) {
    if (!RequireInitialised() || isReservedKey(key)) return;
    ClientState& s = State();
    s.userProperties.Set(key, std::move(value));
    s.sharedMembers.made = false;
    AnalyticsFiles::SaveUserProperties(s.userProperties);
}

void Analytics::SetUserID(const std::string& userID) {
    if (!RequireInitialised()) return;
    ClientState& s = State();
    s.userProperties.Set("user_id", userID);
    s.sharedMembers.made = false;
    AnalyticsFiles::SaveUserProperties(s.userProperties);
}

int32_t Analytics::GetGroupForABTest(const std::string& abTestName) {
    ClientState& s = State();
    for (ABTest& test : s.settings.ABTests)
        if (test.Name == abTestName) return test.GroupID();
    if (s.settings.Allows(LogLevel::ERROR)) Log::Error("AB Test not found: " + abTestName);
    return -1;
}

AdvertisingIdListeners& Analytics::AdvertisingIDReceived() { return State().advertisingIdReceived; }

void Analytics::CollectAdvertisingIdentifier() {
    auto* platform = Platform();
    if (!platform) return;
    // An answer that arrives after a Shutdown belongs to no client and is dropped.
    std::weak_ptr<bool> asking = State().alive;
    auto problem = platform->RequestAdvertisingId([asking](const std::optional<std::string>& id) {
        if (!asking.expired()) advertisingIDReceived(id);
    });
    if (problem) Log::Error("CollectAdvertisingIdentifier: " + *problem);
}

void Analytics::advertisingIDReceived(const std::optional<std::string>& advertisingID) {
    ClientState& s = State();
    if (advertisingID) {
        const Value* stored = s.userProperties.Find("idfa");
        if (!stored || *stored != Value(*advertisingID)) {
            s.userProperties.Set("idfa", *advertisingID);
            s.sharedMembers.made = false;
            AnalyticsFiles::SaveUserProperties(s.userProperties);
            LogEvent("idfaCollected");
        }
    }
    if (!s.advertisingIdReceived.Empty()) s.advertisingIdReceived.Invoke(advertisingID);
}

void Analytics::Update() {
    ClientState& s = State();
    if (!s.initialised) return;
    if (auto* platform = Platform()) platform->Poll();
    if (auto* time = orrivex::engine::GameTime::Instance) State().uploader.Update(time->time);
    s.SaveEventLogIfDue();
}

void Analytics::WriteEventLogInBackground(bool on) {
    ClientState& s = State();
    s.writeInBackground = on;
    if (!on) s.FinishBackgroundWrite();
}

void Analytics::FlushEventLog() { State().FinishBackgroundWrite(); }

void Analytics::MakeEventsInBackground(bool on) {
    ClientState& s = State();
    s.eventsInBackground = on;
    if (!on) s.CollectEvents(true);
}

void Analytics::OnApplicationPause(bool paused) {
    ClientState& s = State();
    // Before Init the list in memory is not the one on disk; writing it would wipe the file.
    if (paused && s.initialised) s.SaveEventLog();
}

void Analytics::OnApplicationQuit() {
    ClientState& s = State();
    if (s.initialised) s.SaveEventLog();
}

void Analytics::Shutdown() {
    auto& slot = StateSlot();
    // The events still being made are finished (their log lines written) before the state goes.
    if (slot) slot->CollectEvents(true);
    slot.reset();
}

size_t Analytics::HeldEvents() { return State().held.size(); }

const std::vector<std::string>& Analytics::PendingEvents() {
    ClientState& s = State();
    s.CollectEvents(true);
    return s.eventLog;
}
Analytics::WriteCost Analytics::EventLogWriteCost() {
    return {ClientState::eventLogWrites.load(std::memory_order_relaxed),
            ClientState::eventLogWriteNanoseconds.load(std::memory_order_relaxed)};
}
const Parameters& Analytics::UserProperties() { return State().userProperties; }
const Settings& Analytics::CurrentSettings() { return State().settings; }
const std::string& Analytics::SessionId() { return State().sessionId; }
bool Analytics::IsRequestRunning() { return State().uploader.IsRequestRunning(); }
std::string Analytics::ApiEndpoint() { return State().uploader.ApiEndpoint(); }

} // namespace orrivex::analytics
