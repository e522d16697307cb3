// The real program against a loopback HTTPS collector: what a run delivers, and that a collector that
// fails, drops the connection or cannot be trusted costs no event across restarts. Each run paces
// itself to the wall clock for a few seconds, so these tests take a while.
#include "engine/FileSystem.h"
#include "engine/nrbf/StringList.h"
#include "engine/nrbf/MonoTool.h"
#include "tools/LoopbackCollector.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

using orrivex::tools::test::LoopbackCollector;
namespace fs = std::filesystem;
namespace nrbf = orrivex::engine::nrbf;
using Json = nlohmann::ordered_json;

namespace {

const std::vector<std::string> DefaultKeys = {"type", "time", "sid", "app_id", "version", "os", "os_version", "udid"};

std::vector<std::string> Keys(const Json& event) {
    std::vector<std::string> keys;
    for (auto& [key, value] : event.items()) keys.push_back(key);
    return keys;
}

std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class AnalyticsEndToEnd : public ::testing::Test {
protected:
    AnalyticsEndToEnd() {
        static int counter = 0;
        dir = fs::temp_directory_path() /
              ("brackenly-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    ~AnalyticsEndToEnd() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void SetUp() override {
        if (!collector.Available()) GTEST_SKIP() << "no loopback collector: " << collector.Reason();
    }

    // Settings that point the client at the collector, trusting its certificate unless told not to.
    fs::path Settings(bool trusted = true) {
        Json analytics = {{"collectorHost", collector.Host()}, {"timeoutSeconds", 2}};
        if (trusted) analytics["caFile"] = collector.CaFile();
        fs::path file = dir / (trusted ? "settings.json" : "settings-untrusted.json");
        std::ofstream(file) << Json{{"analytics", analytics}}.dump();
        return file;
    }

    // Runs the program headless and paced to the wall clock; its exit code.
    int Run(const std::string& scene, int seconds, const fs::path& settings) {
        std::vector<std::string> args = {BRACKENLY_PROGRAM,       "--headless", "--realtime",      "--seconds",
                                         std::to_string(seconds), "--settings", settings.string(), "--data-dir",
                                         (dir / "data").string()};
        if (scene != "game") args.insert(args.end(), {"--scene", scene});
        pid_t pid = ::fork();
        if (pid == 0) {
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            std::freopen("/dev/null", "w", stdout);
            std::freopen("/dev/null", "w", stderr);
            ::execv(argv[0], argv.data());
            _exit(127);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Every event the collector received, per request, parsed.
    std::vector<std::vector<Json>> Delivered(size_t from = 0) const {
        std::vector<std::vector<Json>> batches;
        auto requests = collector.Requests();
        for (size_t i = from; i < requests.size(); ++i) {
            Json body = Json::parse(requests[i].datas, nullptr, false);
            std::vector<Json> events;
            if (body.is_array())
                for (auto& e : body) events.push_back(e);
            batches.push_back(std::move(events));
        }
        return batches;
    }

    std::vector<std::string> EventLogOnDisk() const {
        auto bytes = orrivex::engine::FileSystem::ReadText(dir / "data" / "ox_an_el");
        if (!bytes) return {"<no file>"};
        auto items = nrbf::ReadStringList(*bytes);
        return items ? *items : std::vector<std::string>{"<unreadable>"};
    }

    // When Mono is installed: the event log file the run left reads in .NET as it reads here.
    void ExpectDotNetReadsTheEventLog() {
        auto& tool = nrbf::test::MonoTool::Get();
        if (!tool.Available()) return;
        std::string output;
        ASSERT_EQ(tool.Run({"read-list", (dir / "data" / "ox_an_el").string()}, output), 0) << output;
        EXPECT_EQ(output, nrbf::test::ToolListing(EventLogOnDisk()));
    }

    fs::path dir;
    LoopbackCollector collector;
};

} // namespace

// The game's first run: "install" then "session_start", each with every member in its order.
// The game scene configures analytics once AddAnalytics is called from GameScene.cpp.
TEST_F(AnalyticsEndToEnd, AGameRunDeliversInstallAndSessionStartWithEveryMemberInOrder) {
    ASSERT_EQ(Run("game", 10, Settings()), 0);
    auto requests = collector.Requests();
    ASSERT_FALSE(requests.empty()) << "nothing reached the collector";
    EXPECT_EQ(requests[0].path, "/eventv5");
    EXPECT_EQ(requests[0].contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(requests[0].fields, std::vector<std::string>{"datas"});

    auto batches = Delivered();
    ASSERT_GE(batches[0].size(), 2u) << requests[0].datas;
    const Json& install = batches[0][0];
    const Json& session = batches[0][1];
    EXPECT_EQ(install["type"], "install");
    EXPECT_EQ(session["type"], "session_start");
    const auto keys = Concat(DefaultKeys, {"ab_optimalPrice", "ab_adBonusInterval", "ab_adBonusOnBoss"});
    EXPECT_EQ(Keys(install), keys);
    EXPECT_EQ(Keys(session), keys);

    auto deviceId = orrivex::engine::FileSystem::ReadText(dir / "data" / "device_id");
    ASSERT_TRUE(deviceId);
    for (const Json* e : {&install, &session}) {
        EXPECT_EQ((*e)["app_id"], "com.orrivex.brackenly");
        EXPECT_EQ((*e)["os"], "android");
        EXPECT_TRUE((*e)["time"].is_number_integer());
        EXPECT_TRUE((*e)["os_version"].is_number_integer());
        EXPECT_EQ((*e)["udid"], deviceId->substr(0, 36));
        EXPECT_EQ((*e)["sid"].get<std::string>().size(), 32u);
        EXPECT_EQ((*e)["ab_adBonusInterval"].get<int>() >= 1, true) << "every installation is in the 100 % test";
    }
    EXPECT_EQ(install["sid"], session["sid"]);
    EXPECT_EQ(EventLogOnDisk().size() < 50, true);
    ExpectDotNetReadsTheEventLog();
}

// Runs against a collector that answers 500, one that drops the connection, one that never answers
// (the upload times out after two seconds) and one whose certificate is not trusted; each keeps its events on the device. A last run against a good collector then
// delivers every event of every run, each exactly once, and leaves an empty log.
TEST_F(AnalyticsEndToEnd, NoEventIsLostOrSentTwiceAcrossFailingCollectorsAndRestarts) {
    struct Case {
        LoopbackCollector::Mode mode;
        bool trusted;
        int seconds;
        const char* name;
    } cases[] = {
        {LoopbackCollector::Mode::Fail, true, 4, "500"},
        {LoopbackCollector::Mode::Drop, true, 4, "dropped connection"},
        {LoopbackCollector::Mode::Stall, true, 6, "no answer within the timeout"},
        {LoopbackCollector::Mode::Ok, false, 4, "untrusted certificate"},
    };
    size_t kept = 0;
    for (const auto& c : cases) {
        collector.SetMode(c.mode);
        size_t before = collector.Requests().size();
        ASSERT_EQ(Run("analytics-demo", c.seconds, Settings(c.trusted)), 0) << c.name;
        kept += 2; // every demo start is a new installation: "install" and "session_start"
        EXPECT_EQ(EventLogOnDisk().size(), kept) << c.name;
        if (c.trusted) EXPECT_EQ(collector.Requests().size(), before + 1) << c.name << ": one attempt per run";
        else EXPECT_EQ(collector.Requests().size(), before) << "nothing may be sent to an unverified peer";
    }
    ExpectDotNetReadsTheEventLog();

    collector.SetMode(LoopbackCollector::Mode::Ok);
    size_t before = collector.Requests().size();
    ASSERT_EQ(Run("analytics-demo", 5, Settings()), 0);
    auto batches = Delivered(before);
    ASSERT_EQ(batches.size(), 1u);
    const auto& events = batches[0];
    ASSERT_EQ(events.size(), kept + 2);
    std::map<std::string, std::vector<std::string>> bySession;
    for (const auto& e : events) bySession[e["sid"].get<std::string>()].push_back(e["type"].get<std::string>());
    EXPECT_EQ(bySession.size(), 5u);
    for (const auto& [sid, types] : bySession)
        EXPECT_EQ(types, (std::vector<std::string>{"install", "session_start"})) << sid;
    EXPECT_EQ(EventLogOnDisk(), std::vector<std::string>{});
}
