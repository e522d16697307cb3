/*
 * Checks the command line parser, then whole application runs by their exit code, log lines and
 * files. Run receives a callback that builds the scene and a factory for the front end, either of
 * which may be null. The tests put probes into these callbacks that write to local variables or
 * records, and read them once Run has returned. Each run test works in a data directory of its
 * own, and log captures are created before Run so that they see the start as well.
 */
#include "app/App.h"
#include "app/CommandLine.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

using namespace orrivex;
namespace fs = std::filesystem;

namespace {
// The arguments are taken by value because the program name is put in front. argv holds pointers
// into these strings, so args must be complete before the first pointer is taken and must not
// change afterwards.
app::ParseOutcome Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "brackenly");
    std::vector<const char*> argv;
    for (auto& a : args) argv.push_back(a.c_str());
    return app::ParseCommandLine(int(argv.size()), argv.data(), "1.2.3");
}
} // namespace

TEST(CommandLine, BadOptionsGiveOneLineAndExitCodeTwo) {
    // The rows cover different kinds of refusal: an unknown option, a missing value (--data-dir),
    // text that is no number, a number out of range, and a date that has the right form but
    // doesn't exist, such as 30 February. In the last row each option is fine alone, and only the
    // combination is refused.
    for (auto args : std::vector<std::vector<std::string>>{{"--bogus"},
                                                           {"--seconds", "-1"},
                                                           {"--seconds", "soon"},
                                                           {"--fixed-dt", "0"},
                                                           {"--fixed-dt", "2"},
                                                           {"--fake-now", "2027-02-30T10:00:00"},
                                                           {"--fake-now", "yesterday"},
                                                           {"--scene", "nowhere"},
                                                           {"--data-dir"},
                                                           {"--seed", "-4"},
                                                           // A picture that cannot be made is known before the run.
                                                           {"--screenshot", "/no/such/folder/shot.png"},
                                                           {"--screenshot", "/tmp"},
                                                           {"--screenshot", ""},
                                                           {"--headless", "--screenshot", "/tmp/shot.png"}}) {
        auto out = Parse(args);
        EXPECT_EQ(out.kind, app::ParseOutcome::Exit) << args[0];
        EXPECT_EQ(out.exitCode, 2) << args[0];
        // The text has no line end at all, not even a closing one, so whoever prints it has to add
        // that.
        EXPECT_EQ(out.output.find('\n'), std::string::npos) << out.output;
        EXPECT_EQ(out.output.rfind("brackenly: ", 0), 0u) << out.output;
    }
}

TEST(CommandLine, GoodOptionsAreTakenAsGiven) {
    auto out = Parse({"--headless", "--seconds", "2.5", "--fixed-dt", "0.05", "--fake-now", "2027-01-05T10:00:00",
                      "--data-dir", "/tmp/x", "--autoplay", "--realtime", "--seed", "7", "--verbose"});
    // An assertion is needed here, since the optional values below are dereferenced and would be
    // empty after a failed parse.
    ASSERT_EQ(out.kind, app::ParseOutcome::Run) << out.output;
    auto& o = out.options;
    EXPECT_TRUE(o.headless);
    EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
    EXPECT_FLOAT_EQ(*o.fixedDt, 0.05f);
    EXPECT_EQ(*o.fakeNow, engine::DateTime(2027, 1, 5, 10, 0, 0));
    EXPECT_EQ(o.dataDir, fs::path("/tmp/x"));
    EXPECT_TRUE(o.autoplay);
    EXPECT_TRUE(o.realtime);
    EXPECT_EQ(*o.seed, 7u);
    EXPECT_TRUE(o.verbose);
    EXPECT_FALSE(Parse({}).options.verbose);
    // The folder check must let both forms pass: an absolute path in an existing folder, and a
    // bare file name, whose parent path is empty and must not count as a missing folder.
    EXPECT_EQ(Parse({"--screenshot", "/tmp/shot.png"}).options.screenshot, fs::path("/tmp/shot.png"));
    EXPECT_EQ(Parse({"--screenshot", "shot.png"}).options.screenshot, fs::path("shot.png"));
    // Here the output is the bare version text passed to the parser, without the program name that
    // starts the error lines.
    auto version = Parse({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output, "1.2.3");
}

// Gives each test a data directory named after the process and the test, so test processes running
// side by side don't share files. The directory is only removed here, not created: tests that put
// files in it create it themselves, and otherwise the run has to.
class AppRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("app-test-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an aborted earlier process with the same id may have left, as an old
        // device_id or settings file would change the result.
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // The base for the run tests: no window and half a second of running time, so a run ends by
    // itself. Tests that need another ending change the copy they get.
    app::AppOptions Options() {
        app::AppOptions o;
        o.dataDir = dir;
        o.headless = true;
        o.seconds = 0.5;
        return o;
    }
    fs::path dir;
};

TEST_F(AppRun, AHeadlessRunQuitsThroughTheQuitPathAndLeavesItsFiles) {
    // The component belongs to the scene and goes away with it, so it reports through a pointer to
    // a variable that outlives the game.
    struct QuitProbe : engine::Component {
        bool* quit;
        explicit QuitProbe(bool* q) : quit(q) {}
        void OnApplicationQuit() override { *quit = true; }
    };
    bool quit = false;
    int frames = 0;
    {
        app::App game(Options(), "9.9.9");
        int code = game.Run(
            [&](engine::Runtime& rt, const app::AppOptions&, std::string&) {
                rt.scene.CreateObject("Probe").AddComponent<QuitProbe>(&quit);
                return true;
            },
            nullptr);
        EXPECT_EQ(code, 0);
        // Copied out because the runtime belongs to the game, which is destroyed at the end of
        // this block, before the files are checked.
        frames = game.runtime()->time.frameCount;
    }
    EXPECT_TRUE(quit);
    // Half a second at 60 frames per second makes 30 frames.
    EXPECT_EQ(frames, 30);
    EXPECT_TRUE(fs::exists(dir / "brackenly.log"));
    EXPECT_TRUE(fs::exists(dir / "preferences.json"));
    auto id = engine::FileSystem::ReadText(dir / "device_id");
    ASSERT_TRUE(id);
    // The identifier is made once and kept.
    app::App again(Options(), "9.9.9");
    // With neither a scene callback nor a front end, the run still starts and ends normally. It
    // uses the same data directory, so it finds the device_id of the first run.
    EXPECT_EQ(again.Run(nullptr, nullptr), 0);
    EXPECT_EQ(*engine::FileSystem::ReadText(dir / "device_id"), *id);
}

TEST_F(AppRun, AnUnreadableSettingsFileStopsTheStartNamingTheFile) {
    fs::create_directories(dir);
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the run reads it.
    std::ofstream(dir / "bad.json") << "{ nope";
    auto o = Options();
    o.settingsFile = dir / "bad.json";
    app::App game(o, "9.9.9");
    engine::LogCapture log;
    EXPECT_NE(game.Run(nullptr, nullptr), 0);
    // Stops the test here if nothing was logged, since back() on an empty list is undefined. The
    // line that names the file must be the last one.
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_NE(log.Lines().back().text.find("bad.json"), std::string::npos);
}

TEST_F(AppRun, SettingsOverrideTheVersionText) {
    fs::create_directories(dir);
    std::ofstream(dir / "s.json") << R"({"version": "4.5.6", "deviceId": "fixed-id"})";
    auto o = Options();
    o.settingsFile = dir / "s.json";
    app::App game(o, "9.9.9");
    std::string version, device;
    // The values are read inside the build callback, which shows that the settings are already
    // applied when the scene is built: 4.5.6 has replaced the 9.9.9 given to the constructor.
    game.Run(
        [&](engine::Runtime&, const app::AppOptions&, std::string&) {
            version = engine::AppInfo::Instance->version;
            device = engine::AppInfo::Instance->deviceId;
            return true;
        },
        nullptr);
    EXPECT_EQ(version, "4.5.6");
    EXPECT_EQ(device, "fixed-id");
}

// SIGTERM or SIGINT while the game is still being built (the first moments of a start) no longer
// kill the process: the run goes on to its quit path as soon as every object has started.
TEST_F(AppRun, ASignalDuringTheStartStopsTheGameThroughItsQuitPath) {
    struct QuitProbe : engine::Component {
        bool* quit;
        explicit QuitProbe(bool* q) : quit(q) {}
        void OnApplicationQuit() override { *quit = true; }
    };
    // Both signals are tried one after the other in the same process, so the handling must also
    // work for a second App after the first one has stopped on a signal.
    for (int signal : {SIGTERM, SIGINT}) {
        bool quit = false;
        auto o = Options();
        // Long enough that the time limit can't be what ends the run.
        o.seconds = 60.0;
        app::App game(o, "9.9.9");
        engine::LogCapture log;
        const int code = game.Run(
            [&](engine::Runtime& rt, const app::AppOptions&, std::string&) {
                rt.scene.CreateObject("Probe").AddComponent<QuitProbe>(&quit);
                // raise returns only after the handler has run, so the stop request is certain to
                // arrive before the scene is finished. The callback still reports success, which
                // leaves the signal as the only reason to stop.
                std::raise(signal);
                return true;
            },
            nullptr);
        EXPECT_EQ(code, 0) << signal;
        EXPECT_TRUE(quit) << signal;
        // The stop takes effect after one frame instead of cutting the start short.
        EXPECT_EQ(game.runtime()->time.frameCount, 1) << signal;
        EXPECT_TRUE(log.Contains(signal == SIGTERM ? "Stopping: SIGTERM received" : "Stopping: SIGINT received"));
        EXPECT_TRUE(log.Contains("Brackenly stopped after"));
    }
}

// A clean start writes no error line (the console's default shows only warnings and errors).
TEST_F(AppRun, ACleanStartLogsNoErrorOrWarning) {
    // The capture spans the whole run, so a warning written while stopping would fail the test
    // too.
    app::App game(Options(), "9.9.9");
    engine::LogCapture log;
    EXPECT_EQ(game.Run(nullptr, nullptr), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

// A window run builds the scene on a thread of its own while the front end opens, when the front end
// leaves the runtime alone meanwhile; a start that cannot have a window fails before the game is
// built, and one whose window or scene fails later still stops with one line and closes the window.
namespace {
// A front end without a display. What happens to it is kept in a Record owned by the test, because
// Run receives the window as a unique_ptr and the test looks at the results after Run has
// returned.
struct FakeWindow : engine::FrontEnd {
    struct Record {
        bool connectFails = false, openFails = false;
        bool opened = false, closed = false;
        std::thread::id openThread;
        int framesPumped = 0;
    };
    Record* record;
    explicit FakeWindow(Record* r) : record(r) {}
    bool Connect(std::string& error) override {
        if (record->connectFails) error = "no display here";
        return !record->connectFails;
    }
    // Tells the app that Open may run while the scene is being built on another thread. Open here
    // therefore touches only the record, never the runtime it is given.
    bool OpensBesideTheScene() const override { return true; }
    bool Open(const engine::FrontEndOptions&, engine::Runtime&, std::string& error) override {
        record->openThread = std::this_thread::get_id();
        if (record->openFails) {
            error = "no GL ES 3.0 context: refused";
            return false;
        }
        record->opened = true;
        return true;
    }
    // Returns true three times and false on the fourth call, which ends the run as closing a
    // window would.
    bool PumpEvents(engine::Runtime&) override { return ++record->framesPumped <= 3; }
    void Present(engine::Runtime&) override {}
    bool SaveScreenshot(const std::filesystem::path&, std::string&) override { return false; }
    void Close() override { record->closed = true; }
    bool Headless() const override { return false; }
};
} // namespace

TEST_F(AppRun, AWindowRunBuildsTheSceneBesideTheWindowAndFailsCleanly) {
    // The environment belongs to the whole process, so the variable is removed again at the end;
    // tests that run later would otherwise inherit it.
    setenv("BRACKENLY_CACHE_DIR", "off", 1);
    struct Case {
        const char* what;
        bool connectFails, openFails, buildFails;
        int code;
        bool built, closed;
        const char* line;
    };
    // Without a display nothing is built and there is no window to close. When only Open fails,
    // the scene has been built all the same, because both go on side by side, and the window is
    // still closed.
    const Case cases[] = {
        {"a good start", false, false, false, 0, true, true, "Brackenly stopped after"},
        {"no display", true, false, false, 1, false, false, "cannot open the window: no display here"},
        {"no context", false, true, false, 1, true, true, "cannot open the window: no GL ES 3.0 context: refused"},
        {"the scene fails", false, false, true, 1, true, true, "the scene refused"},
    };
    for (const Case& c : cases) {
        FakeWindow::Record record;
        record.connectFails = c.connectFails;
        record.openFails = c.openFails;
        bool built = false;
        std::thread::id buildThread;
        engine::Screen screenWhileBuilding;
        auto o = Options();
        o.headless = false;
        // No time limit: a good start ends only when the window's PumpEvents returns false.
        o.seconds.reset();
        fs::create_directories(dir);
        std::ofstream(dir / "window.json") << R"({"windowWidth": 600, "windowHeight": 1000})";
        o.settingsFile = dir / "window.json";
        app::App game(o, "9.9.9");
        engine::LogCapture log;
        const int code = game.Run(
            [&](engine::Runtime& rt, const app::AppOptions&, std::string& error) {
                // These variables are written on the thread that builds the scene while Open
                // writes to the record on another. The two share no variable, and the test reads
                // them only after Run has returned.
                built = true;
                buildThread = std::this_thread::get_id();
                screenWhileBuilding = rt.screen;
                if (c.buildFails) error = "the scene refused";
                return !c.buildFails;
            },
            [&record] { return std::make_unique<FakeWindow>(&record); });
        EXPECT_EQ(code, c.code) << c.what;
        EXPECT_EQ(built, c.built) << c.what;
        EXPECT_EQ(record.closed, c.closed) << c.what;
        EXPECT_TRUE(log.Contains(c.line)) << c.what;
        // Without a build both thread ids would still be the default value and compare equal, so
        // the check makes sense only for built scenes.
        if (c.built) {
            EXPECT_NE(buildThread, record.openThread) << c.what;
            // Built for the window's size, as the window's own surface will give it.
            EXPECT_EQ(screenWhileBuilding.width, 600) << c.what;
            EXPECT_EQ(screenWhileBuilding.height, 1000) << c.what;
        }
        // Three frames that go on and the fourth call that ends the run.
        if (c.code == 0) {
            EXPECT_EQ(record.framesPumped, 4) << c.what;
        }
    }
    unsetenv("BRACKENLY_CACHE_DIR");
}
