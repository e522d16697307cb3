// The user-properties and event-log files: when they are written, what survives a restart, and what
// happens when they cannot be read or written.
#include "analytics/AnalyticsFixture.h"
#include "engine/FileSystem.h"
#include "engine/nrbf/StringList.h"
#include "engine/nrbf/StringObjectDictionary.h"

#include <chrono>
#include <fstream>
#include <thread>

using namespace orrivex::analytics::test;
using AN::Analytics;
using AN::Parameters;
using engine::FileSystem;
using engine::LogCapture;
using engine::LogLevel;
namespace fs = std::filesystem;
namespace nrbf = orrivex::engine::nrbf;

class AnalyticsFiles : public AnalyticsTest {
protected:
    std::vector<std::string> EventLogOnDisk() const {
        auto bytes = FileSystem::ReadText(FilePath("ox_an_el"));
        if (!bytes) return {"<no file>"};
        auto items = nrbf::ReadStringList(*bytes);
        return items ? *items : std::vector<std::string>{"<unreadable>"};
    }
    void WriteRaw(const char* name, const std::string& bytes) const {
        std::ofstream(FilePath(name), std::ios::binary) << bytes;
    }
    void TearDown() override { FileSystem::SetWriteFault({}); }
};

TEST_F(AnalyticsFiles, UserPropertiesSurviveARestartInTheirOrder) {
    Init();
    Analytics::SetUserProperty("level", 4);
    Analytics::SetUserProperty("ratio", 0.25);
    Analytics::SetUserProperty("name", std::string("Ann"));
    Analytics::SetUserID("u-1");
    Analytics::SetUserProperty("level", 5);
    Restart();
    Init();
    const auto& properties = Analytics::UserProperties();
    std::vector<std::string> keys;
    for (const auto& [key, value] : properties) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"level", "ratio", "name", "user_id"}));
    EXPECT_EQ(*properties.Find("level"), AN::Value(5));
    EXPECT_EQ(*properties.Find("ratio"), AN::Value(0.25));
    EXPECT_EQ(*properties.Find("user_id"), AN::Value(std::string("u-1")));
}

TEST_F(AnalyticsFiles, InitPropertiesAreWrittenOnceAndOnlyWhenThereAreAny) {
    Init();
    EXPECT_FALSE(fs::exists(FilePath("ox_an_us")));
    Restart();
    Analytics::Builder().GetSettings().InitProperties().Set("cohort", std::string("b"));
    Init();
    auto bytes = FileSystem::ReadText(FilePath("ox_an_us"));
    ASSERT_TRUE(bytes);
    auto entries = nrbf::ReadStringObjectDictionary(*bytes);
    ASSERT_TRUE(entries) << entries.Error();
    ASSERT_EQ(entries->size(), 1u);
    EXPECT_EQ((*entries)[0].first, "cohort");
    EXPECT_EQ(Pending().back()["cohort"], "b");
}

TEST_F(AnalyticsFiles, EventLogFollowsEveryEventAndIsWrittenAtPauseAndQuit) {
    Analytics::Builder().GetSettings().EventLogSaveSeconds = 0.0f; // the next frame after an event
    Init();
    // The first start writes "install" to the file before it sets the flag that says it was logged.
    EXPECT_EQ(EventLogOnDisk().size(), 2u);
    EXPECT_EQ(prefs->GetInt("INSTALL_LOGGED"), 1);

    Analytics::LogEvent("a");
    EXPECT_EQ(EventLogOnDisk().size(), 2u) << "logging itself writes nothing";
    Frames(1);
    EXPECT_EQ(EventLogOnDisk().size(), 3u) << "without a collector the file follows too";
    Frames(1);

    Analytics::LogEvent("b");
    rt->Pause(true);
    EXPECT_EQ(EventLogOnDisk().size(), 4u);
    rt->Pause(false);
    Analytics::LogEvent("c");
    rt->Quit();
    EXPECT_EQ(EventLogOnDisk(), Analytics::PendingEvents());

    Restart();
    Init();
    EXPECT_EQ(PendingTypes(), (std::vector<std::string>{"install", "session_start", "a", "b", "c", "session_start"}));
}

TEST_F(AnalyticsFiles, InTheBackgroundTheFileFollowsAFailureWaitsAndQuitWritesItWhole) {
    Analytics::Builder().GetSettings().EventLogSaveSeconds = 0.0f;
    Analytics::WriteEventLogInBackground(true);
    Init();
    EXPECT_EQ(EventLogOnDisk().size(), 2u) << "the first start's write is made at once";

    Analytics::LogEvent("a");
    Frames(1);
    Analytics::FlushEventLog();
    EXPECT_EQ(EventLogOnDisk().size(), 3u);

    FileSystem::SetWriteFault([](const fs::path& p) { return p.filename() == "ox_an_el"; });
    Analytics::LogEvent("b");
    Frames(1);
    Analytics::FlushEventLog();
    FileSystem::SetWriteFault({});
    Frames(1);
    EXPECT_EQ(EventLogOnDisk().size(), 3u) << "a refused write leaves the old file whole";
    rt->Pause(true);
    EXPECT_EQ(EventLogOnDisk().size(), 4u) << "the refused events wait for the next write";
    rt->Pause(false);

    // Quit finds a write still running or just begun: the file it leaves holds every event.
    Analytics::LogEvent("c");
    Frames(1);
    Analytics::LogEvent("d");
    rt->Quit();
    EXPECT_EQ(EventLogOnDisk(), Analytics::PendingEvents());
    EXPECT_EQ(Analytics::PendingEvents().size(), 6u);
}

TEST_F(AnalyticsFiles, EventsOfABurstAreWrittenTogetherWithinTheSaveDelay) {
    buildSettings.Set("analytics", nlohmann::json::object()); // no collector: only the delay writes
    Analytics::Builder().GetSettings().EventLogSaveSeconds = 0.3f;
    Init();
    for (const char* name : {"a", "b", "c"}) {
        Analytics::LogEvent(name);
        Frames(1);
    }
    EXPECT_EQ(EventLogOnDisk().size(), 2u) << "written at Init, the burst waits";
    std::this_thread::sleep_for(std::chrono::milliseconds(350));
    Frames(1);
    EXPECT_EQ(EventLogOnDisk().size(), 5u);
}

TEST_F(AnalyticsFiles, TheInstallFlagWaitsForAFileThatHoldsInstall) {
    Analytics::Builder().GetSettings().EventLogSaveSeconds = 0.0f;
    FileSystem::SetWriteFault([](const fs::path& p) { return p.filename() == "ox_an_el"; });
    Init();
    EXPECT_EQ(prefs->GetInt("INSTALL_LOGGED", 0), 0) << "a start killed now logs install again next time";
    FileSystem::SetWriteFault({});
    Frames(3); // the retry comes a second later at the earliest
    EXPECT_EQ(prefs->GetInt("INSTALL_LOGGED", 0), 0);
    rt->Pause(true);
    EXPECT_EQ(EventLogOnDisk().size(), 2u);
    EXPECT_EQ(prefs->GetInt("INSTALL_LOGGED", 0), 1);
}

TEST_F(AnalyticsFiles, ThePendingListKeepsItsCapDroppingTheOldest) {
    buildSettings.Set("analytics", nlohmann::json::object());
    Analytics::Builder().GetSettings().MaxPendingEvents = 10;
    Init();
    LogCapture log;
    for (int i = 0; i < 12; ++i) {
        rt->clock.Set(engine::DateTime(2027, 1, 5, 11, 0, i, engine::DateTimeKind::Utc));
        Analytics::LogEvent("e" + std::to_string(i));
    }
    // Past the cap the list goes back to nine at once: install and session_start (the oldest) go
    // with e8's arrival, e0 and e1 with e10's.
    EXPECT_EQ(PendingTypes(), (std::vector<std::string>{"e2", "e3", "e4", "e5", "e6", "e7", "e8", "e9", "e10", "e11"}));
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains("Analytics event log holds more than 10 events; dropped the 2 oldest", LogLevel::Warning));
    rt->Quit();
    EXPECT_EQ(EventLogOnDisk(), Analytics::PendingEvents());
}

TEST_F(AnalyticsFiles, MissingFilesAreMentionedOnlyAtTheDebugLevel) {
    {
        LogCapture log;
        Init(AN::LogLevel::DEBUG);
        EXPECT_TRUE(Mentions(log, "LoadUserProperties: Could not find file", LogLevel::Info));
        EXPECT_TRUE(Mentions(log, "LoadEventLog: Could not find file", LogLevel::Info));
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
    Restart();
    LogCapture log;
    Init(AN::LogLevel::WARNING);
    EXPECT_FALSE(Mentions(log, "LoadUserProperties"));
    EXPECT_FALSE(Mentions(log, "LoadEventLog"));
}

TEST_F(AnalyticsFiles, DamagedFilesAreReportedAtEveryLevelAndMovedAside) {
    WriteRaw("ox_an_us", "not a stream");
    WriteRaw("ox_an_el", std::string("\x00\x01\x00", 3));
    LogCapture log;
    Init(AN::LogLevel::FATAL);
    EXPECT_TRUE(Mentions(log, "LoadUserProperties: ", LogLevel::Error));
    EXPECT_TRUE(Mentions(log, "LoadEventLog: ", LogLevel::Error));
    EXPECT_TRUE(Analytics::UserProperties().Empty());
    EXPECT_EQ(PendingTypes(), (std::vector<std::string>{"install", "session_start"}));
    EXPECT_FALSE(fs::exists(FilePath("ox_an_us")));
    int asideCount = 0;
    for (auto& entry : fs::directory_iterator(app.dataFolder))
        if (entry.path().filename().string().find(".broken") != std::string::npos) ++asideCount;
    EXPECT_EQ(asideCount, 2);
}

// The client leaves a null value behind for SetUserID(null), and SetUserProperty takes values of any
// kind. Such a file (written here by the platform's serialiser, see tools/nrbf-fixtures) is not
// damaged: the entries no event could carry are left out with a warning, the rest ride along.
// Its pending texts can be long (past the two-byte length) and hold any character.
TEST_F(AnalyticsFiles, FilesTheClientLeftWithNullsOtherKindsAndLongTextsAreRead) {
    const fs::path fixtures = fs::path(BRACKENLY_SOURCE_DIR) / "tests/engine/nrbf/fixtures";
    for (const auto& [name, fixture] :
         {std::pair{"ox_an_us", "user_properties_odd.bin"}, std::pair{"ox_an_el", "event_log_long.bin"}}) {
        auto bytes = FileSystem::ReadText(fixtures / fixture);
        ASSERT_TRUE(bytes) << fixture;
        WriteRaw(name, *bytes);
    }
    LogCapture log;
    Init(AN::LogLevel::WARNING);
    EXPECT_FALSE(Mentions(log, "LoadUserProperties", LogLevel::Error));
    for (const char* leftOut :
         {"\"user_id\" is null", "\"initial\" is a Char", "\"since\" is a DateTime", "\"small\" is an Int16"})
        EXPECT_TRUE(Mentions(log, std::string("LoadUserProperties: the value of ") + leftOut, LogLevel::Warning))
            << leftOut;
    EXPECT_TRUE(fs::exists(FilePath("ox_an_us")));

    const std::string idfa = "6f1c2d3e-0000-4a5b-8c9d-0123456789ab";
    const auto& properties = Analytics::UserProperties();
    std::vector<std::string> keys;
    for (const auto& [key, value] : properties) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"idfa", "a", "rated", "idfa_copy", "long", "d"}));
    EXPECT_EQ(*properties.Find("idfa_copy"), AN::Value(idfa));
    ASSERT_TRUE(std::holds_alternative<std::string>(*properties.Find("long")));
    EXPECT_EQ(std::get<std::string>(*properties.Find("long")).size(), 1700u * 10u);
    const auto pending = Pending();
    ASSERT_EQ(pending.size(), 4u); // the two the client left, then this start's
    EXPECT_EQ(pending[0]["screen_name"].get<std::string>().size(), 1700u * 10u);
    EXPECT_EQ(pending[1]["line"], "\u2028");
    const auto& session = pending.back();
    EXPECT_EQ(session["type"], "session_start");
    EXPECT_EQ(session["idfa"], idfa);
    EXPECT_EQ(session["a"], 430003.333);
    EXPECT_EQ(session["d"], "saf");
    EXPECT_FALSE(session.contains("user_id"));
    EXPECT_FALSE(session.contains("rated")); // a truth value is refused by every event, as before
}

// A file that exists but cannot be read at all (here a folder in its place, as root reads any file)
// is not written over by the next save: it goes aside, with one error line saying where.
TEST_F(AnalyticsFiles, UnreadableFilesAreMovedAsideBeforeTheyCouldBeWrittenOver) {
    for (const char* name : {"ox_an_us", "ox_an_el"}) {
        fs::create_directories(FilePath(name));
        std::ofstream(FilePath(name) / "kept") << "evidence";
    }
    LogCapture log;
    Init(AN::LogLevel::FATAL);
    Analytics::SetUserProperty("k", 1);
    rt->Quit();
    for (const char* name : {"ox_an_us", "ox_an_el"}) {
        EXPECT_TRUE(fs::exists(fs::path(FilePath(name).string() + ".broken-1") / "kept")) << name;
        EXPECT_TRUE(fs::is_regular_file(FilePath(name))) << name << " is written afresh";
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains("(moved to " + FilePath("ox_an_el").string() + ".broken-1)", LogLevel::Error));
    EXPECT_EQ(EventLogOnDisk().size(), 2u);
}

TEST_F(AnalyticsFiles, AFailedSaveIsReportedAndTheDataStaysForTheNextOne) {
    Init(AN::LogLevel::FATAL);
    FileSystem::SetWriteFault([](const fs::path&) { return true; });
    LogCapture log;
    Analytics::SetUserProperty("k", 1);
    rt->Pause(true);
    EXPECT_TRUE(log.Contains("SaveUserProperties: write: No space left on device", LogLevel::Error));
    EXPECT_TRUE(log.Contains("SaveEventLog: write: No space left on device", LogLevel::Error));
    EXPECT_TRUE(Analytics::UserProperties().Contains("k"));
    EXPECT_EQ(Analytics::PendingEvents().size(), 2u);

    FileSystem::SetWriteFault({});
    rt->Pause(false);
    rt->Quit();
    EXPECT_EQ(EventLogOnDisk().size(), 2u);
}
