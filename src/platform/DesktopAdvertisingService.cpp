/*
 * Simulates a rewarded-advertisement SDK with one slot. Loads and shows do not answer within the
 * call: they post a callback to the dispatcher with a delay from the settings, and the answer then
 * reaches the listeners or the show callback. loaded_ and showing_ carry the slot's state from a
 * load to the show that uses it up. Requests and outcomes are written into record_, where Note
 * adds a history entry and asks for the file to be saved.
 */
#include "platform/DesktopAdvertisingService.h"

#include "engine/Log.h"
#include "platform/Dispatcher.h"

#include <fmt/format.h>

namespace orrivex::platform {
using engine::Log;

namespace {
constexpr size_t AdHistoryKept = 50;
}

// The identifiers are read once here, while outcomes, delays and messages are looked up at each
// use. The show and test suite counters need their starting numbers because the code that raises
// them reads the old value before adding one.
DesktopAdvertisingService::DesktopAdvertisingService(const DesktopContext& context)
    : dispatcher_(context.dispatcher), settings_(context.settings, "ads"), file_(context.dataFolder, "ads.json") {
    ids_.appId = settings_.Text("appId", "desktop-test-app");
    ids_.rewardedAdUnitId = settings_.Text("rewardedAdUnitId", "desktop-test-rewarded");
    ids_.testDeviceIds = settings_.TextList("testDeviceIds");
    record_ = Record::object();
    record_["appId"] = ids_.appId;
    record_["rewardedAdUnitId"] = ids_.rewardedAdUnitId;
    record_["initialized"] = false;
    record_["mediationAdapter"] = Record{{"initialized", false}, {"userConsent", false}};
    record_["loadRequests"] = 0;
    record_["loaded"] = false;
    record_["shows"] = 0;
    record_["testSuite"] = Record{{"open", false}, {"opened", 0}};
    record_["history"] = Record::array();
}

// Posted callbacks hold this, so the ones still waiting under this owner are cancelled before the
// members go.
DesktopAdvertisingService::~DesktopAdvertisingService() { dispatcher_.Cancel(this); }

// Copies loaded_ into the record and hands all of it to the file, so callers change their state
// and record fields first and call this afterwards. A time field in the entry would replace the
// stamp.
void DesktopAdvertisingService::Note(const Record& entry) {
    Record stamped = Record{{"time", RecordFile::Timestamp()}};
    stamped.update(entry);
    RecordFile::Append(record_["history"], std::move(stamped), AdHistoryKept);
    record_["loaded"] = loaded_;
    file_.SaveSoon(record_);
}

void DesktopAdvertisingService::Initialize(const std::string& appId) {
    if (appId != ids_.appId)
        Log::Warning("Advertising initialised with application id '{}', the settings name '{}'", appId, ids_.appId);
    initialized_ = true;
    record_["initialized"] = true;
    record_["initializedWithAppId"] = appId;
    Note({{"event", "initialize"}, {"appId", appId}});
}

void DesktopAdvertisingService::InitializeMediationAdapter(bool userConsent) {
    record_["mediationAdapter"] = Record{{"initialized", true}, {"userConsent", userConsent}};
    Note({{"event", "mediationAdapter"}, {"userConsent", userConsent}});
}

int DesktopAdvertisingService::AddRewardedListener(RewardedAdListener listener) {
    int id = nextListener_++;
    listeners_.emplace(id, std::move(listener));
    return id;
}

void DesktopAdvertisingService::RemoveRewardedListener(int id) { listeners_.erase(id); }

// The attempt number is fixed at request time, counting from 0, so loads that overlap each keep
// their own place in the outcome script. The first call takes attempt 0 and records one request.
void DesktopAdvertisingService::LoadRewarded(const AdRequest& request, const std::string& adUnitId) {
    int attempt = loadAttempts_++;
    record_["loadRequests"] = loadAttempts_;
    Note({{"event", "loadRequested"}, {"adUnitId", adUnitId}, {"testDevices", request.testDeviceIds.size()}});
    double delay = settings_.Seconds("loadDelaySeconds", 1.0);
    dispatcher_.Post(this, delay, [this, attempt, adUnitId] { AnswerLoad(attempt, adUnitId); });
}

// Initialisation is checked when the answer is due, not at the request, so initialising during the
// delay is early enough. Failures leave loaded_ as it was, so an advertisement loaded earlier
// stays ready.
void DesktopAdvertisingService::AnswerLoad(int attempt, const std::string& adUnitId) {
    if (!initialized_) return NotifyFailed("The advertising SDK is not initialised");
    if (adUnitId.empty()) return NotifyFailed("Invalid request: no ad unit identifier");
    std::string outcome = settings_.Scripted("outcome", attempt, "loaded");
    if (outcome == "loaded") {
        // Set before the note and the listeners, so that both see the slot as loaded.
        loaded_ = true;
        Note({{"event", "loaded"}, {"adUnitId", adUnitId}});
        return NotifyLoaded();
    }
    if (outcome == "noNetwork") return NotifyFailed(settings_.Text("noNetworkMessage", "Network Error"));
    if (outcome != "failed")
        Log::Warning("Setting ads/outcome '{}' is not loaded, failed or noNetwork; the load fails", outcome);
    NotifyFailed(settings_.Text("failMessage", "No fill"));
}

// Goes through a copy so that erasing does not upset the loop; the lookup in the live map skips a
// listener removed by an earlier one. A listener added meanwhile waits for the next answer.
void DesktopAdvertisingService::NotifyLoaded() {
    auto listeners = listeners_; // a listener may remove itself or others
    for (auto& [id, listener] : listeners)
        if (listeners_.count(id) && listener.loaded) listener.loaded();
}

void DesktopAdvertisingService::NotifyFailed(const std::string& message) {
    Note({{"event", "failedToLoad"}, {"message", message}});
    auto listeners = listeners_;
    for (auto& [id, listener] : listeners)
        if (listeners_.count(id) && listener.failedToLoad) listener.failedToLoad(message);
}

// The outcome is settled and the slot emptied at once; the callback follows after the delay, also
// for a refusal.
void DesktopAdvertisingService::ShowRewarded(ShowCallback done) {
    AdShowResult result = AdShowResult::Failed;
    std::string message;
    bool shown = false;
    // Tested before loaded_, so an advertisement loaded during a show is not spent on a refused
    // request.
    if (showing_) {
        message = "An advertisement is already showing";
    } else if (!loaded_) {
        message = "No rewarded advertisement is loaded";
    } else {
        std::string outcome = settings_.Text("showOutcome", "rewarded");
        if (outcome == "rewarded") result = AdShowResult::Rewarded;
        else if (outcome == "closed") result = AdShowResult::Closed;
        else message = settings_.Text("showFailMessage", "The advertisement could not be shown");
        // A shown advertisement is used up, whatever became of it.
        shown = true;
        loaded_ = false;
        showing_ = true;
        record_["shows"] = record_["shows"].get<int>() + 1;
    }
    Note({{"event", "showRequested"}, {"answer", ToString(result)}, {"message", message}});
    double delay = settings_.Seconds("showDelaySeconds", 0.5);
    dispatcher_.Post(this, delay, [this, done = std::move(done), result, message, shown] {
        // Only the request that started the show ends it; a refused one must not clear the flag
        // early. Clearing it before done lets the callback show again.
        if (shown) showing_ = false;
        if (done) done(result, message);
    });
}

void DesktopAdvertisingService::ShowMediationTestSuite(const AdRequest& request, const std::string& appId) {
    testSuiteOpen_ = true;
    auto& suite = record_["testSuite"];
    suite["open"] = true;
    suite["opened"] = suite["opened"].get<int>() + 1;
    suite["appId"] = appId;
    suite["testDeviceIds"] = request.testDeviceIds;
    Log::Info("Mediation test suite opened for {}", appId);
    Note({{"event", "testSuiteOpened"}, {"appId", appId}});
}

std::vector<std::pair<std::string, std::string>> DesktopAdvertisingService::TestSuiteListing() const {
    auto join = [](const std::vector<std::string>& items) {
        std::string text;
        for (const auto& item : items) text += (text.empty() ? "" : ", ") + item;
        return text.empty() ? std::string("none") : text;
    };
    auto seconds = [](double s) { return fmt::format("{:g} s", s); };
    std::vector<std::string> outcomes;
    // A scripted sequence is listed in full, skipping entries that are not strings; anything that
    // is not an array is read as one outcome.
    const auto& scripted = settings_.Raw("outcome");
    if (scripted.is_array()) {
        for (const auto& item : scripted)
            if (item.is_string()) outcomes.push_back(item.get<std::string>());
    } else {
        outcomes.push_back(settings_.Text("outcome", "loaded"));
    }
    return {
        {"Application id", ids_.appId},
        {"Rewarded ad unit", ids_.rewardedAdUnitId},
        {"Test devices", join(ids_.testDeviceIds)},
        {"SDK initialised", initialized_ ? "yes" : "no"},
        {"Mediation adapter",
         record_["mediationAdapter"].value("initialized", false)
             ? (record_["mediationAdapter"].value("userConsent", false) ? "consent given" : "no consent")
             : "not initialised"},
        {"Load outcome", join(outcomes)},
        {"Load delay", seconds(settings_.Seconds("loadDelaySeconds", 1.0))},
        {"Failure message", settings_.Text("failMessage", "No fill")},
        {"No-network message", settings_.Text("noNetworkMessage", "Network Error")},
        {"Show outcome", settings_.Text("showOutcome", "rewarded")},
        {"Load requests", std::to_string(loadAttempts_)},
        {"Rewarded slot", loaded_ ? "loaded" : (loadAttempts_ > 0 ? "empty" : "not requested")},
    };
}

void DesktopAdvertisingService::CloseMediationTestSuite() {
    // Closing a tool that is not open adds no history entry.
    if (!testSuiteOpen_) return;
    testSuiteOpen_ = false;
    record_["testSuite"]["open"] = false;
    Note({{"event", "testSuiteClosed"}});
}

} // namespace orrivex::platform
