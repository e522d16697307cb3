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

#include <chrono>
#include <clocale>
#include <locale>
#include <memory>

namespace Orrivex::Analytics {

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

// Adds one entry to the event under construction, in the form the collector receives.
void AddMember(EventObject& event, const std::string& key, const Value& value, const Settings& settings) {
    struct Converter {
        std::optional<JsonMember> operator()(std::monostate) const { return std::nullopt; }
        std::optional<JsonMember> operator()(const std::string& s) const { return JsonMember(s); }
        // An integer's decimal text read back as a double is the double nearest to it: a plain
        // conversion gives the same.
        std::optional<JsonMember> operator()(int32_t v) const { return JsonMember(double(v)); }
        std::optional<JsonMember> operator()(int64_t v) const { return JsonMember(double(v)); }
        std::optional<JsonMember> operator()(float v) const { return JsonMember(NumberText::FromFloat(v)); }
        std::optional<JsonMember> operator()(double v) const { return JsonMember(NumberText::FromDouble(v)); }
        std::optional<JsonMember> operator()(const Decimal& d) const {
            return JsonMember(NumberText::Parse(d.Text()).value_or(0.0));
        }
        std::optional<JsonMember> operator()(const EnumValue& e) const { return JsonMember(e.name); }
        std::optional<JsonMember> operator()(bool) const { return std::nullopt; }
    };
    if (auto member = std::visit(Converter{}, value)) {
        event.Set(key, std::move(*member));
        return;
    }
    // A missing value is simply absent; a value of another kind is a caller's mistake worth a line.
    if (!std::holds_alternative<std::monostate>(value) && settings.Allows(LogLevel::ERROR))
        Log::Error("Analytics property : " + key + " has invalid type of: " + TypeName(value));
}

void AddMembers(EventObject& event, const Parameters& source, const Settings& settings) {
    for (const auto& [key, value] : source) AddMember(event, key, value, settings);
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
    if (!s.settings.InitProperties().Empty()) {
        for (const auto& [key, value] : s.settings.InitProperties()) s.userProperties.Set(key, value);
        AnalyticsFiles::SaveUserProperties(s.userProperties);
    }

    AnalyticsFiles::LoadEventLog(s.eventLog, s.settings);

    auto* preferences = orrivex::engine::Preferences::Instance;
    if (!preferences || preferences->GetInt("INSTALL_LOGGED", 0) == 0) {
        LogEvent("install");
        if (preferences) preferences->SetInt("INSTALL_LOGGED", 1);
    }
    LogEvent("session_start");

    s.reservedKeywords = AnalyticsReservedFields::All();

    if (s.settings.CollectorHost.empty() && s.settings.Allows(LogLevel::WARNING))
        Log::Warning("Analytics collector host is not set; events stay on the device");

    CollectAdvertisingIdentifier();
}

void Analytics::FixNumberCulture() {
    // The whole game reads and writes numbers with "." from here on, whatever the device's language.
    std::setlocale(LC_NUMERIC, "C");
    std::locale::global(std::locale(std::locale(), std::locale::classic(), std::locale::numeric));
}

void Analytics::LogEvent(const std::string& eventName) { LogEventInternal(eventName, Parameters{}); }

void Analytics::LogEvent(const std::string& eventName, const Parameters& parameters) {
    LogEventInternal(eventName, RemoveReservedKeys(parameters));
}

void Analytics::LogScreen(const std::string& screenName) {
    LogEventInternal("screen", Parameters{{"screen_name", screenName}});
}

void Analytics::LogButton(const std::string& screenName, const std::string& buttonName) {
    LogEventInternal("button", Parameters{{"screen_name", screenName}, {"button", buttonName}});
}

void Analytics::LogPurchase(const std::string& sku, double price, const std::string& currency,
                            const std::string& receipt) {
    LogEventInternal("purchase", Parameters{{"sku", sku}, {"price", price}, {"currency", currency}, {"receipt", receipt}});
}

void Analytics::LogPurchase(const std::string& sku, double price, const std::string& currency,
                            const std::string& receipt, const Parameters& parameters) {
    Parameters all{{"sku", sku}, {"price", price}, {"currency", currency}, {"receipt", receipt}};
    for (const auto& [key, value] : RemoveReservedKeys(parameters)) all.Set(key, value);
    LogEventInternal("purchase", all);
}

void Analytics::LogEventInternal(const std::string& eventName, const Parameters& parameters) {
    // Without settings the event would go out without the app's identity; it is not kept.
    if (!RequireInitialised()) return;
    ClientState& s = State();
    EventObject event;
    AddMembers(event, GetDefaultParameters(eventName), s.settings);
    AddMembers(event, GetABTestParameters(), s.settings);
    AddMembers(event, s.userProperties, s.settings);
    AddMembers(event, parameters, s.settings);

    std::string text = EventJson::Write(event);
    if (s.settings.Allows(LogLevel::DEBUG)) Log::Info(text);
    s.eventLog.push_back(std::move(text));
}

bool Analytics::isReservedKey(const std::string& key) {
    ClientState& s = State();
    const char* suffix = nullptr;
    if (std::find(s.reservedKeywords.begin(), s.reservedKeywords.end(), key) != s.reservedKeywords.end())
        suffix = ", RESERVED FOR SYSTEM USAGE";
    else if (key.starts_with("ab_"))
        suffix = ", RESERVED FOR AB TESTS";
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
    AnalyticsFiles::SaveUserProperties(s.userProperties);
}

void Analytics::SetUserID(const std::string& userID) {
    if (!RequireInitialised()) return;
    ClientState& s = State();
    s.userProperties.Set("user_id", userID);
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

void Analytics::Shutdown() { StateSlot().reset(); }

const std::vector<std::string>& Analytics::PendingEvents() { return State().eventLog; }
const Parameters& Analytics::UserProperties() { return State().userProperties; }
const Settings& Analytics::CurrentSettings() { return State().settings; }
const std::string& Analytics::SessionId() { return State().sessionId; }
bool Analytics::IsRequestRunning() { return State().uploader.IsRequestRunning(); }
std::string Analytics::ApiEndpoint() { return State().uploader.ApiEndpoint(); }

} // namespace Orrivex::Analytics
