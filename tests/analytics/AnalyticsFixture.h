// A headless runtime with a set wall clock, a seeded random source, a preferences store and a data
// folder of its own, with fakes for the HTTP client and the device services, for tests of the
// analytics client. Restart() ends the "process" and starts a new one on the same data folder and
// preferences file, as an app start after a stop would.
#pragma once

#include "analytics/client/Analytics.h"
#include "analytics/client/AnalyticsPlatform.h"
#include "engine/AppInfo.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "engine/Settings.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orrivex::analytics::test {

namespace AN = orrivex::analytics;
namespace engine = orrivex::engine;

// Holds every request until the test answers it.
class FakeHttpClient : public engine::HttpClient {
public:
    // Pairs a request with the callback that ends it, so a test can hold an answer back for as
    // many frames as it likes.
    struct Call {
        engine::HttpRequest request;
        Callback done;
    };
    void PostForm(const engine::HttpRequest& request, Callback done) override {
        // The request is copied into both lists. The copy in `sent` stays readable after Answer()
        // has removed the entry from `inFlight`.
        inFlight.push_back({request, std::move(done)});
        sent.push_back(request);
    }
    void Poll() override {}
    int Pending() const override { return int(inFlight.size()); }

    // Answers the oldest request in flight.
    void Answer(engine::HttpResponse response) {
        // A fatal assertion leaves only this function, so answering with nothing in flight fails
        // the test without touching the empty queue, and the test body runs on.
        ASSERT_FALSE(inFlight.empty());
        // The call leaves the queue before its callback runs, so Pending() no longer counts it and
        // a callback that posts again appends to a settled queue.
        Call call = std::move(inFlight.front());
        inFlight.pop_front();
        call.done(response);
    }
    void Succeed() { Answer(engine::HttpResponse{false, {}, 200, {}}); }
    void FailWithStatus(long status, std::string statusLine) {
        Answer(engine::HttpResponse{false, std::move(statusLine), status, {}});
    }

    std::deque<Call> inFlight;
    std::vector<engine::HttpRequest> sent;
};

class FakeAnalyticsPlatform : public AN::AnalyticsPlatform {
public:
    int32_t AndroidApiLevel() override {
        ++apiLevelReads;
        return apiLevel;
    }
    // An error text means the request was refused at once and the callback is dropped; nullopt
    // means the callback waits for Deliver(). Refused requests are counted too.
    std::optional<std::string> RequestAdvertisingId(AdvertisingIdCallback deliver) override {
        ++advertisingIdRequests;
        if (requestError) return requestError;
        waiting.push_back(std::move(deliver));
        return std::nullopt;
    }
    void Deliver(const std::optional<std::string>& id) {
        // The callbacks are moved out first, so one that requests the identifier again adds to the
        // emptied `waiting` and not to the vector being walked.
        auto callbacks = std::move(waiting);
        waiting.clear();
        for (auto& deliver : callbacks) deliver(id);
    }

    int32_t apiLevel = 33;
    int apiLevelReads = 0;
    int advertisingIdRequests = 0;
    // While this is set, each request is refused with this text.
    std::optional<std::string> requestError;
    std::vector<AdvertisingIdCallback> waiting;
};

class AnalyticsTest : public ::testing::Test {
protected:
    // RunUntilTime() stops on the first frame past its target, so with this step a target of 3.05
    // ends near 3.1 s. Targets halfway between frames keep float rounding from adding or losing a
    // frame.
    static constexpr float Dt = 0.1f;

    AnalyticsTest() {
        namespace fs = std::filesystem;
        // The process id keeps test processes that run side by side out of each other's folders.
        dir = fs::temp_directory_path() / ("analytics-test-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Files left under the same name would make the client start as a later launch instead of
        // a first one.
        fs::remove_all(dir);
        fs::create_directories(dir);
        app.dataFolder = dir / "data";
        fs::create_directories(app.dataFolder);
        app.version = "1.2.3";
        app.packageId = "com.orrivex.brackenly";
        app.deviceId = "device-1";
        buildSettings.Set("analytics", {{"collectorHost", "collector.test"}, {"caFile", "/tmp/collector-ca.pem"}});
        // Comes last because it opens the preferences file inside `dir`, which has to exist by
        // then.
        StartProcess();
    }

    ~AnalyticsTest() override {
        // Stopping writes the preferences into `dir`, so the folder goes afterwards. The
        // error_code overload keeps a failed removal from throwing out of the destructor.
        StopProcess();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // Configures the client as the game does and builds it.
    void Init(AN::LogLevel level = AN::LogLevel::DEBUG, std::vector<AN::ABTest> tests = {}) {
        AN::Analytics::Builder().SetAbTests(std::move(tests)).SetLogLevel(level).Build();
    }

    // The wall clock goes back to the same start time and the game clock is new. Build settings,
    // app info and the platform fake's counters carry over, since they belong to the fixture.
    void Restart() {
        StopProcess();
        StartProcess();
    }

    void Frames(int n) { rt->RunFrames(n, Dt); }
    // Runs frames until the game clock has passed `seconds`.
    void RunUntilTime(float seconds) {
        while (rt->time.time <= seconds) rt->Frame(Dt);
    }

    // ordered_json keeps the members in the order of the text, which lets Keys() check order as
    // well as presence.
    static std::vector<nlohmann::ordered_json> Pending() {
        std::vector<nlohmann::ordered_json> events;
        for (const auto& text : AN::Analytics::PendingEvents()) events.push_back(nlohmann::ordered_json::parse(text));
        return events;
    }
    static std::vector<std::string> PendingTypes() {
        std::vector<std::string> types;
        for (const auto& e : Pending()) types.push_back(e["type"].get<std::string>());
        return types;
    }
    static std::vector<std::string> Keys(const nlohmann::ordered_json& event) {
        std::vector<std::string> keys;
        for (auto& [key, value] : event.items()) keys.push_back(key);
        return keys;
    }
    // The text of one member of the last pending event, exactly as it will be sent.
    static std::string LastMemberText(const std::string& key) {
        // Needs at least one pending event, since back() on an empty list is undefined.
        const std::string& text = AN::Analytics::PendingEvents().back();
        std::string needle = "\"" + key + "\":";
        size_t at = text.rfind(needle);
        if (at == std::string::npos) return "<absent>";
        at += needle.size();
        size_t end = at;
        // A quoted value runs to its first unescaped quote, so the commas in "3, 5, " do not end
        // it, and both quotes are part of the result. Other values end at the next comma or brace.
        if (text[at] == '"') {
            for (end = at + 1; end < text.size() && text[end] != '"'; ++end)
                if (text[end] == '\\') ++end;
            ++end;
        } else {
            end = text.find_first_of(",}", at);
        }
        return text.substr(at, end - at);
    }

    // Whether a line of that severity (any, without one) contains the fragment.
    static bool Mentions(const engine::LogCapture& log, std::string_view fragment,
                         std::optional<engine::LogLevel> level = std::nullopt) {
        for (const auto& line : log.Lines())
            if ((!level || line.level == *level) && line.text.find(fragment) != std::string::npos) return true;
        return false;
    }

    std::filesystem::path FilePath(const char* name) const { return app.dataFolder / name; }

    std::filesystem::path dir;
    engine::AppInfo app;
    engine::Settings buildSettings;
    // Optional, so that Restart() can destroy the runtime and build a fresh one inside the same
    // fixture.
    std::optional<engine::Runtime> rt;
    std::optional<engine::Preferences> prefs;
    FakeHttpClient http;
    FakeAnalyticsPlatform platform;

private:
    void StartProcess() {
        rt.emplace();
        rt->clock.Set(engine::DateTime(2027, 1, 5, 10, 0, 0, engine::DateTimeKind::Utc));
        prefs.emplace(dir / "prefs.json");
        prefs->Load();
        rt->preferences = &*prefs;
        rt->http = &http;
        engine::Preferences::Instance = &*prefs;
        engine::AppInfo::Instance = &app;
        engine::Settings::Instance = &buildSettings;
        engine::HttpClient::Instance = &http;
        AN::AnalyticsPlatform::Instance = &platform;
    }
    void StopProcess() {
        // The client shuts down while the runtime, preferences and registered services still
        // exist. The preferences are saved after that, and the runtime goes before them because it
        // holds a pointer to them.
        AN::Analytics::Shutdown();
        if (prefs) prefs->Save();
        rt.reset();
        prefs.reset();
        engine::Preferences::Instance = nullptr;
        engine::AppInfo::Instance = nullptr;
        engine::Settings::Instance = nullptr;
        engine::HttpClient::Instance = nullptr;
        AN::AnalyticsPlatform::Instance = nullptr;
        // Requests still open are dropped without calling back, as when a process dies before the
        // answer arrives.
        http.inFlight.clear();
        http.sent.clear();
        platform.waiting.clear();
    }
};

} // namespace orrivex::analytics::test
