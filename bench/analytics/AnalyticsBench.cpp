// The analytics client's costs:
// - ManagerLogEventInGame: one game event through AnalyticsManager with the eleven game parameters on
//   the running game's path: the game's DEBUG level, the log file open in the data folder and the
//   console as the program sets it up (run the bench with stderr where the game's would go); the text
//   made on the client's thread (as in the game) and in the call;
// - ManagerLogEvent: the same with the log file closed and the console off, at DEBUG and at WARNING;
// - UploadStartFrame10000: the one frame that starts such an upload, against a held client;
// - UploadBatch10000: starting the upload of 10,000 pending events (the body joined, the event log
//   file written, the form encoded and handed to curl) and taking the collector's answer, against a
//   loopback collector on this machine;
// - FrameCheckWhileUploadInFlight: the per-frame call (the client's check plus curl's poll) while an
//   upload waits for a peer that never answers.
#include "analytics/client/Analytics.h"
#include "analytics/game/AnalyticsManager.h"
#include "analytics/game/GameAnalytics.h"
#include "core/data/GameDataController.h"
#include "core/data/PersistentData.h"
#include "core/data/StaticData.h"
#include "core/data/WeaponInstance.h"
#include "desktop/CurlHttpClient.h"
#include "engine/AppInfo.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "engine/Settings.h"
#include "tools/LoopbackCollector.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

namespace orrivex::bench {

using analytics::AddAnalytics;
using analytics::AnalyticsManager;
using core::GameDataController;
namespace {

namespace fs = std::filesystem;
namespace AN = orrivex::analytics;

// A headless runtime, the app's identity, build settings and a data controller with a mid-game
// state in a temporary data folder; the analytics manager on its own object.
class Game {
public:
    explicit Game(AN::LogLevel level, const std::string& collectorHost = "", const std::string& caFile = "",
                  bool gameLog = false)
        : folder_(fs::temp_directory_path() / ("brackenly-analytics-bench-" + std::to_string(::getpid()))) {
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        // The game's log: the file in the data folder and the console as the program leaves it.
        engine::Log::SetConsole(gameLog);
        if (gameLog) engine::Log::OpenFile(folder_ / "brackenly.log");
        app_.dataFolder = folder_;
        app_.version = "1.4.2";
        app_.packageId = "com.orrivex.brackenly";
        app_.deviceId = "6a1f0c2e-8d7b-4f3a-9c55-1e2d3f4a5b6c";
        engine::AppInfo::Instance = &app_;
        settings_.Set("analytics", {{"collectorHost", collectorHost}, {"caFile", caFile}});
        engine::Settings::Instance = &settings_;
        engine::Preferences::Instance = &prefs_;
        runtime_ = std::make_unique<engine::Runtime>(engine::RuntimeOptions{});

        for (int t = 0; t < 30; ++t) {
            core::data::WeaponData w;
            w.typeId = t;
            w.level = t + 1;
            gd_.staticData.weapons.push_back(w);
        }
        auto& save = gd_.persistentData;
        save.playerData.maxMergeLevel = 18;
        save.playerData.playerLevel = 23;
        save.enemyData.enemyLevel = 141;
        save.persistentPlayerData.prestigeCount = 3;
        save.analyticsData.lifetimeActiveDuration = 81234.5f;
        save.analyticsData.firstLifetimePlayTime = engine::WallClock::Instance->Now().AddDays(-12);
        save.analyticsData.firstCurrentPrestigePlayTime = engine::WallClock::Instance->Now().AddDays(-2);
        for (int slot = 0; slot < 16; ++slot) {
            auto w = std::make_shared<core::data::v2::WeaponInstance>();
            w->typeId = slot % 17;
            w->slotId = slot < 10 ? slot : 200 + slot;
            w->isCrateOpened = true;
            save.WeaponList.push_back(w);
        }
        GameDataController::Instance = &gd_;

        // The upload benches queue 10,000 events: above the pending list's cap of a game.
        AN::Analytics::Builder().GetSettings().MaxPendingEvents = 20000;
        AddAnalytics(runtime_->scene.CreateObject("Analytics"));
        AN::Analytics::Builder().SetLogLevel(level);
        // The manager sets DEBUG; a bench at another level sets it again before the client starts.
        if (level != AN::LogLevel::DEBUG) {
            AN::Analytics::Shutdown();
            AN::Analytics::Builder().GetSettings().MaxPendingEvents = 20000;
            AN::Analytics::Builder().SetAbTests(AnalyticsManager::GameABTests()).SetLogLevel(level).Build();
        }
    }
    ~Game() {
        AN::Analytics::Shutdown();
        engine::Log::CloseFile();
        engine::Log::SetConsole(false);
        GameDataController::Instance = nullptr;
        runtime_.reset();
        engine::Preferences::Instance = nullptr;
        engine::Settings::Instance = nullptr;
        engine::AppInfo::Instance = nullptr;
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

    engine::Runtime& runtime() { return *runtime_; }

private:
    fs::path folder_;
    engine::AppInfo app_;
    engine::Settings settings_;
    engine::Preferences prefs_; // in memory
    std::unique_ptr<engine::Runtime> runtime_;
    GameDataController gd_;
};

// Forgets the pending events without an upload: the client's state is dropped and started again.
void Drain(AN::LogLevel level) {
    AN::Analytics::Shutdown();
    AN::Analytics::Builder().GetSettings().MaxPendingEvents = 20000;
    AN::Analytics::Builder().SetAbTests(AnalyticsManager::GameABTests()).SetLogLevel(level).Build();
}

void ManagerLogEvent(benchmark::State& state) {
    const auto level = static_cast<AN::LogLevel>(state.range(0));
    Game game(level);
    int logged = 0;
    for (auto _ : state) {
        AnalyticsManager::LogEvent("wavePassed", AN::Parameters{{"tapCount", int32_t(logged)}});
        if (++logged == 4000) { // below the pending list's cap
            state.PauseTiming();
            Drain(level);
            logged = 0;
            state.ResumeTiming();
        }
    }
    state.SetLabel(level == AN::LogLevel::DEBUG ? "DEBUG (the game's level)" : "WARNING");
}
BENCHMARK(ManagerLogEvent)
    ->Arg(int(AN::LogLevel::DEBUG))
    ->Arg(int(AN::LogLevel::WARNING))
    ->Unit(benchmark::kNanosecond);

// The path every game event takes in the running game: the manager's DEBUG level writes each event's
// text to the log, whose file is open in the data folder and whose console is set up as the program's.
// Argument 1: the text and the log line made on the client's thread, as the game does (the call only
// captures the values); 0: made in the call.
void ManagerLogEventInGame(benchmark::State& state) {
    const bool background = state.range(0) != 0;
    Game game(AN::LogLevel::DEBUG, "", "", true);
    AN::Analytics::MakeEventsInBackground(background);
    int logged = 0;
    for (auto _ : state) {
        AnalyticsManager::LogEvent("wavePassed", AN::Parameters{{"tapCount", int32_t(logged)}});
        if (++logged == 4000) { // below the pending list's cap
            state.PauseTiming();
            Drain(AN::LogLevel::DEBUG);
            AN::Analytics::MakeEventsInBackground(background);
            logged = 0;
            state.ResumeTiming();
        }
    }
    state.SetLabel(background ? "made on the client's thread" : "made in the call");
}
BENCHMARK(ManagerLogEventInGame)->Arg(1)->Arg(0)->Unit(benchmark::kNanosecond);

// Moves the game clock on without running frames (a frame's step is capped).
void Advance(engine::Runtime& runtime, float seconds) {
    for (float done = 0.0f; done < seconds; done += 0.25f) runtime.time.BeginFrame(0.25f);
}

// Frames until the upload has been answered; the deadline only guards a broken run.
bool WaitForAnswer(engine::Runtime& runtime) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (AN::Analytics::IsRequestRunning() && std::chrono::steady_clock::now() < deadline) {
        runtime.Frame(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return !AN::Analytics::IsRequestRunning();
}

void UploadBatch10000(benchmark::State& state) {
    orrivex::tools::test::LoopbackCollector collector;
    if (!collector.Available()) {
        state.SkipWithError(("no loopback collector: " + collector.Reason()).c_str());
        return;
    }
    Game game(AN::LogLevel::WARNING, collector.Host(), collector.CaFile());
    desktop::CurlHttpClient http;
    engine::HttpClient::Instance = &http;
    engine::Runtime& runtime = game.runtime();
    runtime.http = &http;
    size_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        while (AN::Analytics::PendingEvents().size() < 10000) AnalyticsManager::LogEvent("wavePassed");
        for (const auto& e : AN::Analytics::PendingEvents()) bytes += e.size() + 1;
        Advance(runtime, 3.5f); // past the push interval: the next frame starts the upload
        state.ResumeTiming();
        runtime.Frame(1.0f / 60.0f);
        if (!WaitForAnswer(runtime)) {
            state.SkipWithError("the collector did not answer");
            break;
        }
    }
    state.SetBytesProcessed(int64_t(bytes));
    runtime.http = nullptr;
    engine::HttpClient::Instance = nullptr;
}
BENCHMARK(UploadBatch10000)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

// Holds each request until the bench answers it.
class HeldHttpClient : public engine::HttpClient {
public:
    void PostForm(const engine::HttpRequest& request, Callback done) override {
        bodyBytes = request.form.empty() ? 0 : request.form[0].second.size();
        done_ = std::move(done);
    }
    void Poll() override {}
    int Pending() const override { return done_ ? 1 : 0; }
    void Succeed() {
        auto done = std::move(done_);
        done_ = nullptr;
        if (done) done(engine::HttpResponse{false, {}, 200, {}});
    }
    size_t bodyBytes = 0;

private:
    Callback done_;
};

// The frame that starts an upload of 10,000 events: the body joined and the event log file written
// (the batch stays in it until the collector answers), with the request handed to a held client.
void UploadStartFrame10000(benchmark::State& state) {
    Game game(AN::LogLevel::WARNING, "collector.invalid");
    HeldHttpClient http;
    engine::HttpClient::Instance = &http;
    engine::Runtime& runtime = game.runtime();
    for (auto _ : state) {
        state.PauseTiming();
        http.Succeed();
        while (AN::Analytics::PendingEvents().size() < 10000) AnalyticsManager::LogEvent("wavePassed");
        Advance(runtime, 3.5f);
        state.ResumeTiming();
        AN::Analytics::Update();
    }
    state.counters["bodyBytes"] = double(http.bodyBytes);
    engine::HttpClient::Instance = nullptr;
}
BENCHMARK(UploadStartFrame10000)->Unit(benchmark::kMillisecond)->Iterations(20);

// A listening socket that never accepts: a connection to it waits in the backlog, so a request to
// it stays in flight for as long as the client's timeout allows.
class SilentPeer {
public:
    SilentPeer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd_, 4) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        port_ = ntohs(address.sin_port);
    }
    ~SilentPeer() {
        if (fd_ >= 0) ::close(fd_);
    }
    std::string Host() const { return "127.0.0.1:" + std::to_string(port_); }
    bool Ok() const { return port_ != 0; }

private:
    int fd_ = -1;
    int port_ = 0;
};

void FrameCheckWhileUploadInFlight(benchmark::State& state) {
    SilentPeer peer;
    if (!peer.Ok()) {
        state.SkipWithError("no loopback socket");
        return;
    }
    Game game(AN::LogLevel::WARNING, peer.Host());
    desktop::CurlHttpClient http;
    engine::HttpClient::Instance = &http;
    engine::Runtime& runtime = game.runtime();
    Advance(runtime, 3.5f); // past the push interval: the first check starts the upload
    AN::Analytics::Update();
    if (!AN::Analytics::IsRequestRunning()) {
        state.SkipWithError("the upload did not start");
        return;
    }
    for (int i = 0; i < 20; ++i) http.Poll(); // connected and waiting for the peer's handshake
    for (auto _ : state) {
        AN::Analytics::Update();
        http.Poll();
    }
    if (!AN::Analytics::IsRequestRunning()) state.SkipWithError("the upload ended during the measurement");
    engine::HttpClient::Instance = nullptr;
}
BENCHMARK(FrameCheckWhileUploadInFlight)->Unit(benchmark::kNanosecond);

} // namespace
} // namespace orrivex::bench
