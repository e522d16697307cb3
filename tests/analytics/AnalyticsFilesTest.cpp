// The user-properties and event-log files: when they are written, what survives a restart, and what
// happens when they cannot be read or written.
#include "analytics/AnalyticsFixture.h"
#include "engine/FileSystem.h"
#include "engine/nrbf/StringList.h"
#include "engine/nrbf/StringObjectDictionary.h"

#include <fstream>

using namespace brackenly::test;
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
    void WriteRaw(const char* name, const std::string& bytes) const { std::ofstream(FilePath(name), std::ios::binary) << bytes; }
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

TEST_F(AnalyticsFiles, EventLogIsWrittenAtPauseAndQuitButNotPerEvent) {
    Init();
    Analytics::LogEvent("a");
    EXPECT_FALSE(fs::exists(FilePath("ox_an_el")));

    rt->Pause(true);
    EXPECT_EQ(EventLogOnDisk().size(), 3u);
    Analytics::LogEvent("b");
    rt->Pause(false);
    EXPECT_EQ(EventLogOnDisk().size(), 3u) << "resuming writes nothing";

    rt->Quit();
    EXPECT_EQ(EventLogOnDisk(), Analytics::PendingEvents());

    Restart();
    Init();
    EXPECT_EQ(PendingTypes(), (std::vector<std::string>{"install", "session_start", "a", "b", "session_start"}));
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
