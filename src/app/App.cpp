#include "app/App.h"

#include "app/HeadlessFrontEnd.h"
#include "app/StartTrace.h"
#include "analytics/client/Analytics.h"
#include "analytics/game/AnalyticsManager.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "platform/DeviceIdFile.h"
#include "platform/PlatformServices.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <pthread.h>
#include <random>
#include <thread>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace orrivex::app {
namespace fs = std::filesystem;
using engine::Log;

namespace {

std::atomic<int> gStopSignal{0};

void OnSignal(int signal) { gStopSignal = signal; }

const char* SignalName(int signal) { return signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "a signal"; }

} // namespace

App::App(AppOptions options, std::string buildVersion)
    : options_(std::move(options)), buildVersion_(std::move(buildVersion)) {}

void App::InstallStopHandlers() {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int App::StopSignal() { return gStopSignal; }

App::~App() {
    runtime_.reset();
    audio_.reset();
    services_.reset();
    ui_.reset();
    localization_.reset();
    if (engine::Preferences::Instance == preferences_.get()) engine::Preferences::Instance = nullptr;
    if (engine::Settings::Instance == &settings_) engine::Settings::Instance = nullptr;
    if (engine::AppInfo::Instance == &appInfo_) engine::AppInfo::Instance = nullptr;
    if (assetCache_ && engine::AssetCache::Instance == assetCache_.get()) engine::AssetCache::Instance = nullptr;
    Log::CloseFile();
    gStopSignal = 0;
}

fs::path App::FindAssets() {
#ifdef BRACKENLY_SOURCE_ASSETS_DIR
    const fs::path sourceAssets = BRACKENLY_SOURCE_ASSETS_DIR;
#else
    const fs::path sourceAssets;
#endif
    const std::vector<fs::path> candidates = engine::AssetFolderCandidates(sourceAssets);
    std::error_code ec;
    for (auto& c : candidates)
        if (fs::exists(c / "settings.json", ec)) return c;
    return {};
}

std::string App::MakeUuid() {
    std::random_device rd;
    std::mt19937_64 gen((uint64_t(rd()) << 32) ^ rd());
    uint64_t a = gen(), b = gen();
    a = (a & 0xFFFFFFFFFFFF0FFFULL) | 0x0000000000004000ULL; // version 4
    b = (b & 0x3FFFFFFFFFFFFFFFULL) | 0x8000000000000000ULL; // variant 1
    char text[37];
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", unsigned(a >> 32), unsigned((a >> 16) & 0xFFFF),
                  unsigned(a & 0xFFFF), unsigned(b >> 48), static_cast<unsigned long long>(b & 0xFFFFFFFFFFFFULL));
    return text;
}

std::string App::LoadDeviceId() {
    std::string fromSettings = settings_.GetString("deviceId");
    if (!fromSettings.empty()) return fromSettings;
    return platform::DeviceIdFile::LoadOrCreate(options_.dataDir, MakeUuid);
}

bool App::Prepare(std::string& error) {
    std::error_code ec;
    engine::FileSystem::CreateFolders(options_.dataDir, ec);
    if (ec || !fs::is_directory(options_.dataDir)) {
        error = "cannot use data folder " + options_.dataDir.string() + ": " + (ec ? ec.message() : "not a folder");
        return false;
    }
    if (::access(options_.dataDir.c_str(), W_OK) != 0) {
        error = "data folder " + options_.dataDir.string() + " is not writable";
        return false;
    }
    Log::OpenFile(options_.dataDir / "brackenly.log");
    Log::InstallCrashFlush();

    appInfo_.assetsFolder = FindAssets();
    if (appInfo_.assetsFolder.empty()) {
        error = "cannot find the game's assets folder (settings.json); set BRACKENLY_ASSETS_DIR";
        return false;
    }
    if (auto problem = settings_.MergeFile(appInfo_.assetsFolder / "settings.json")) {
        error = *problem;
        return false;
    }
    if (!options_.settingsFile.empty()) {
        if (auto problem = settings_.MergeFile(options_.settingsFile)) {
            error = *problem;
            return false;
        }
    }
    engine::Settings::Instance = &settings_;

    appInfo_.dataFolder = options_.dataDir;
    appInfo_.version = settings_.GetString("version", buildVersion_);
    appInfo_.packageId = settings_.GetString("packageId", "com.orrivex.brackenly");
    appInfo_.headless = options_.headless;
#ifdef BRACKENLY_DEVELOPMENT
    appInfo_.development = true;
#else
    appInfo_.development = false;
#endif
    appInfo_.deviceId = LoadDeviceId();
    engine::AppInfo::Instance = &appInfo_;

    // Window runs keep the pictures and sounds they make for the next run of the same build.
    if (!options_.headless) {
        if (std::filesystem::path folder = engine::AssetCache::DefaultFolder(); !folder.empty()) {
            assetCache_ =
                std::make_unique<engine::AssetCache>(folder, engine::AssetCache::ProgramBuild(appInfo_.version));
            engine::AssetCache::Instance = assetCache_.get();
            // The scene reads its pictures and sounds from here: have them in memory by then.
            assetCache_->ReadAhead();
        }
    }

    preferences_ = std::make_unique<engine::Preferences>(options_.dataDir / "preferences.json");
    preferences_->Load();
    engine::Preferences::Instance = preferences_.get();

    engine::RuntimeOptions ro;
    // Headless, or with a fixed frame time, the wall clock runs with game time so that a day of play is
    // a day for the calendar too and a seeded run with a window plays the same every time.
    ro.clockMode = options_.headless || options_.fixedDt.has_value() ? engine::WallClock::Mode::GameDriven
                                                                     : engine::WallClock::Mode::Real;
    ro.seed = options_.seed ? *options_.seed : std::random_device{}();
    runtime_ = std::make_unique<engine::Runtime>(ro);
    if (options_.fakeNow) runtime_->clock.Set(*options_.fakeNow);
    runtime_->preferences = preferences_.get();

    // The device services' desktop stand-ins, with their records in the data folder.
    services_ = std::make_unique<platform::PlatformServices>(&settings_, options_.dataDir);

    // The interface's textures and fonts, headless too: labels lay out the same with or without a window.
    ui_ = std::make_unique<engine::ui::UiSystem>();
    std::string fontProblem;
    if (!ui_->LoadFonts(fontProblem)) Log::Warning("Interface fonts not loaded: {}", fontProblem);

    // The translations; the player's choice is kept in the preferences, the build may name a default.
    localization_ = std::make_unique<engine::LocalizationManager>(preferences_.get());
    localization_->LoadFolder(appInfo_.assetsFolder / "i18n", settings_.GetString("language"));
    return true;
}

int App::Run(const SceneBuilder& buildScene, const FrontEndFactory& makeWindow, const HttpClientFactory& makeHttp,
             const AudioDeviceFactory& makeAudio) {
    // From the first moment on, SIGINT and SIGTERM stop the game through its quit path: a signal that
    // comes while the game is being set up is taken up as soon as the scene can quit.
    InstallStopHandlers();
    Log::SetVerbose(options_.verbose);
    StartTrace::Begin(started_, options_.verbose);
    // A start that cannot go on says why in one line on the console; the log file keeps it as well.
    auto startFails = [](const std::string& line) {
        std::fprintf(stderr, "brackenly: %s\n", line.c_str());
        const bool console = Log::SetConsole(false);
        Log::Error(line);
        Log::SetConsole(console);
    };
    // The front end first, and its display connected at once: while the process is still small and
    // has one thread, the display library's set-up (reading the input method's tables a character at
    // a time, starting a helper process) is quickest; a window's front end then loads its GL driver
    // while the game sets itself up.
    std::unique_ptr<engine::FrontEnd> frontEnd;
    if (options_.headless) {
        frontEnd = std::make_unique<HeadlessFrontEnd>();
    } else {
        frontEnd = makeWindow ? makeWindow() : nullptr;
        if (!frontEnd) {
            std::fprintf(stderr, "brackenly: this build has no window front end; run with --headless\n");
            return 1;
        }
    }
    std::string connectError;
    const bool connected = frontEnd->Connect(connectError);
    std::string error;
    if (!Prepare(error)) {
        startFails(error);
        return 1;
    }
    StartTrace::Mark("prepared");
    if (makeHttp) {
        http_ = makeHttp(settings_);
        runtime_->http = http_.get();
    }
    Log::Info("Brackenly {} starting ({}), data folder {}", appInfo_.version, options_.headless ? "headless" : "window",
              options_.dataDir.string());

    engine::FrontEndOptions fo;
    fo.width = settings_.GetInt("windowWidth", 540);
    fo.height = settings_.GetInt("windowHeight", 960);
    fo.keepLastFrame = !options_.screenshot.empty();
    // A start without a display fails here, before anything of the game is built.
    if (!connected) {
        startFails("cannot open the window: " + connectError);
        return 1;
    }

    // The sound device before the scene, so that its sound sources join the mixer as they are made;
    // its output opens once the window is up.
    if (!engine::AudioDevice::Instance) {
        if (!options_.headless && makeAudio) audio_ = makeAudio();
        if (!audio_) audio_ = std::make_unique<engine::NullAudioDevice>();
    }
    engine::AudioDevice* audio = engine::AudioDevice::Instance;

    // The scene is built on a thread of its own while the window, its GL context and the driver come
    // up on this one (which keeps GL), when the front end leaves the runtime alone meanwhile. It is
    // built for the window's size; the front end gives the runtime the drawable's own at its first
    // events. A signal before the build stops the start: nothing has changed yet that a quit would keep.
    bool built = true;
    std::string buildError;
    std::thread builder;
    const int signalBeforeBuild = gStopSignal;
#ifdef __EMSCRIPTEN__
    const bool buildBeside = false; // the page's build has no threads
#else
    const bool buildBeside = buildScene && signalBeforeBuild == 0 && frontEnd->OpensBesideTheScene();
    if (buildBeside) {
        runtime_->screen.width = std::max(fo.width, 64);
        runtime_->screen.height = std::max(fo.height, 64);
        builder = std::thread([&] {
            pthread_setname_np(pthread_self(), "scene");
            built = buildScene(*runtime_, options_, buildError);
            StartTrace::Mark("scene built", "scene");
        });
    }
#endif
    const bool opened = frontEnd->Open(fo, *runtime_, error);
    if (opened) {
        StartTrace::Mark("window open");
        if (audio) audio->BeginOutput();
    }
    if (builder.joinable()) builder.join();
    if (!opened || !built) {
        startFails(!opened ? "cannot open the window: " + error : buildError);
        if (audio) audio->FinishOutput();
        frontEnd->Close();
        return 1;
    }
    if (!buildBeside) {
        if (const int signal = gStopSignal; signal == 0 && buildScene && !buildScene(*runtime_, options_, error)) {
            startFails(error);
            if (audio) audio->FinishOutput();
            frontEnd->Close();
            return 1;
        } else if (signal != 0) {
            Log::Info("Stopped by {} before the game was built", SignalName(signal));
        }
        StartTrace::Mark("scene built");
    }
    if (assetCache_) assetCache_->DropReadAhead();

    Loop(*frontEnd);
    if (const int signal = gStopSignal) Log::Info("Stopping: {} received", SignalName(signal));

    runtime_->Quit();
    services_->FlushRecords();
    // A picture that was asked for and not written is a failed run (the game itself has saved).
    bool screenshotFailed = false;
    if (!options_.screenshot.empty()) {
        if (!frontEnd->SaveScreenshot(options_.screenshot, error)) {
            std::fprintf(stderr, "brackenly: screenshot not written: %s\n", error.c_str());
            const bool console = Log::SetConsole(false);
            Log::Error("Screenshot not written: {}", error);
            Log::SetConsole(console);
            screenshotFailed = true;
        }
    }
    preferences_->Save(true);
    if (audio) audio->FinishOutput();
    // What the game's analytics events cost in this run: the calls themselves, and apart from them
    // the writes of the event log file that they make necessary.
    const auto events = analytics::AnalyticsManager::LogEventCost();
    const auto eventFile = analytics::Analytics::EventLogWriteCost();
    if (events.calls > 0)
        Log::Info("Analytics events: {} logged, {:.2f} us a call; event log file written {} times, {:.2f} ms each",
                  events.calls, double(events.nanoseconds) / 1e3 / double(events.calls), eventFile.writes,
                  eventFile.writes ? double(eventFile.nanoseconds) / 1e6 / double(eventFile.writes) : 0.0);
    Log::Info("Brackenly stopped after {:.1f} s of game time and {} frames", runtime_->time.unscaledTime,
              runtime_->time.frameCount);
    frontEnd->Close();
    Log::Flush();
    return screenshotFailed ? 1 : 0;
}

void App::Loop(engine::FrontEnd& frontEnd) {
    using Clock = std::chrono::steady_clock;
#ifdef __EMSCRIPTEN__
    // In a browser the page owns the frames: the browser calls one pass of the loop below per
    // animation frame, and this call does not return (the App lives on in main's frame). A page is
    // never quit; leaving it pauses the game, and the pause saves.
    static std::function<void()> browserFrame;
    browserFrame = [this, front = &frontEnd, last = std::make_shared<Clock::time_point>(Clock::now())] {
        if (!front->PumpEvents(*runtime_)) return;
        const auto now = Clock::now();
        float dt = std::chrono::duration<float>(now - *last).count();
        if (dt <= 0.0f) dt = 1.0f / 60.0f;
        *last = now;
        services_->Pump(runtime_->time.unscaledTimeAsDouble);
        runtime_->Frame(dt);
        front->Present(*runtime_);
        if (runtime_->time.frameCount == 1)
            Log::Info("First frame shown {:.1f} ms after the start",
                      std::chrono::duration<double, std::milli>(Clock::now() - started_).count());
        if (engine::AudioDevice::Instance) engine::AudioDevice::Instance->Update(runtime_->time.unscaledDeltaTime);
    };
    emscripten_set_main_loop([] { browserFrame(); }, 0, true);
#endif
    const bool paced = !frontEnd.Headless() || options_.realtime;
    const float fixedDt = options_.fixedDt ? *options_.fixedDt : (frontEnd.Headless() ? 1.0f / 60.0f : 0.0f);
    auto last = Clock::now();
    auto next = last;
    double gameSeconds = 0.0;
    bool wasPaused = runtime_->Paused();
    const auto loopStart = Clock::now();
    // A signal ends the loop once a frame has run, so that every object has started before it quits.
    while (!runtime_->QuitRequested() && !(gStopSignal && runtime_->time.frameCount > 0)) {
        if (options_.seconds && gameSeconds + 1e-9 >= *options_.seconds) break;
        if (!frontEnd.PumpEvents(*runtime_)) break;
        auto now = Clock::now();
        float dt = fixedDt > 0.0f ? fixedDt : std::chrono::duration<float>(now - last).count();
        if (dt <= 0.0f) dt = 1.0f / 60.0f;
        last = now;
        services_->Pump(runtime_->time.unscaledTimeAsDouble);
        runtime_->Frame(dt);
        if (runtime_->time.frameCount == 1) StartTrace::Mark("first frame updated");
        // The device services' batched records are written when the game goes to the background.
        if (runtime_->Paused() != wasPaused) {
            wasPaused = runtime_->Paused();
            if (wasPaused) services_->FlushRecords();
        }
        gameSeconds += runtime_->time.unscaledDeltaTime;
        frontEnd.Present(*runtime_);
        if (runtime_->time.frameCount == 1)
            Log::Info("First frame shown {:.1f} ms after the start",
                      std::chrono::duration<double, std::milli>(Clock::now() - started_).count());
        if (engine::AudioDevice::Instance) engine::AudioDevice::Instance->Update(runtime_->time.unscaledDeltaTime);
        Log::FlushIfDue();
        if (paced && fixedDt > 0.0f) {
            next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(fixedDt));
            auto wake = next;
            if (wake > Clock::now()) std::this_thread::sleep_until(wake);
            else next = Clock::now();
        }
    }
    const double wall = std::chrono::duration<double>(Clock::now() - loopStart).count();
    if (wall > 0.0)
        Log::Info("Played {:.1f} game-seconds in {:.2f} wall seconds ({:.0f} per wall second)", gameSeconds, wall,
                  gameSeconds / wall);
}

} // namespace orrivex::app
