// Events whose texts are made on the client's own thread: the same texts and log lines as made in the
// call, the debug log's lines in the order of the calls, and every reader of the pending events
// seeing each event logged before it.
#include "analytics/AnalyticsFixture.h"
#include "engine/FileSystem.h"
#include "engine/nrbf/StringList.h"

#include <fstream>
#include <sstream>

using namespace orrivex::analytics::test;
using AN::Analytics;
using AN::Parameters;
using AN::Value;
using engine::Log;
using engine::LogCapture;
using engine::LogLevel;
namespace nrbf = orrivex::engine::nrbf;

namespace {

class AnalyticsBackground : public AnalyticsTest {
protected:
    ~AnalyticsBackground() override { Log::CloseFile(); }

    std::vector<std::string> EventLogOnDisk() const {
        auto bytes = engine::FileSystem::ReadText(FilePath("ox_an_el"));
        if (!bytes) return {"<no file>"};
        auto items = nrbf::ReadStringList(*bytes);
        return items ? *items : std::vector<std::string>{"<unreadable>"};
    }
    // The log file's lines without their time stamps.
    std::vector<std::string> LogFileLines() const {
        std::ifstream in(dir / "brackenly.log");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line.substr(std::min<size_t>(24, line.size())));
        return lines;
    }
    static std::vector<std::string> Texts(const LogCapture& log) {
        std::vector<std::string> texts;
        for (const auto& line : log.Lines()) texts.push_back(line.text);
        return texts;
    }
};

// The game's way of logging: the event's own values and the game's, the latter in a map kept between
// events and handed over.
Parameters GameValues(int wave) {
    return {{"maxMergeLevel", int32_t(18)},   {"playerLevel", int32_t(23)},
            {"sessionDuration", 812.25f},     {"lifetimeTotalDuration", 1036800.0 + wave},
            {"weaponsAtMergeArea", "3, 4, "}, {"prestigeCount", int32_t(wave)}};
}

// Every kind of event: own values of each type, a text to escape, the game's values copied and handed
// over, a key the shared members hold (made in the call), a bool left out with an error line.
void LogEveryKind() {
    Analytics::LogEvent("plain");
    Analytics::LogEvent("own", {{"wave", int32_t(7)},
                                {"name", std::string("a \"quoted\"\n<b>tag</b> \xC3\xA9 \xFF")},
                                {"f", 0.1f},
                                {"d", 1e21},
                                {"big", int64_t(1) << 60},
                                {"none", Value{}}});
    Analytics::LogEventWhenReady("copied", {{"wave", int32_t(8)}}, GameValues(8));
    Parameters kept = GameValues(9);
    Analytics::LogEventWhenReady("handed", {{"wave", int32_t(9)}}, std::move(kept));
    kept = GameValues(10); // set again over what came back
    Analytics::LogEventWhenReady("handed", {{"wave", int32_t(10)}}, std::move(kept));
    Analytics::LogEvent("clash", {{"os", std::string("mine")}});
    Analytics::LogEvent("bad", {{"ok", int32_t(1)}, {"flag", true}});
    Analytics::LogScreen("store");
    Analytics::LogPurchase("gems", 4.99, "EUR", "r-1");
}

} // namespace

TEST_F(AnalyticsBackground, TextsAndLogLinesAreTheSameAsMadeInTheCall) {
    Init(AN::LogLevel::DEBUG, {AN::ABTest(1.0f, "price", 1)});
    Analytics::SetUserProperty("tier", std::string("gold"));
    Analytics::PendingEvents(); // "install" and "session_start" are no part of the comparison

    std::vector<std::string> texts[2], lines[2];
    for (bool background : {true, false}) {
        Analytics::MakeEventsInBackground(background);
        const size_t before = Analytics::PendingEvents().size();
        LogCapture log;
        LogEveryKind();
        const auto& pending = Analytics::PendingEvents();
        texts[background].assign(pending.begin() + std::ptrdiff_t(before), pending.end());
        lines[background] = Texts(log);
    }
    ASSERT_EQ(texts[1].size(), 9u);
    EXPECT_EQ(texts[1], texts[0]);
    EXPECT_EQ(lines[1], lines[0]);
    EXPECT_NE(texts[1][1].find(R"("name":"a \"quoted\"\n<b>tag</b> é �")"), std::string::npos) << texts[1][1];
    EXPECT_NE(texts[1][4].find(R"("prestigeCount":10)"), std::string::npos) << "the map set again is sent";
}

// An event's line stands where the call stands among the other lines, in the file and for listeners,
// a warning or an error still written at once after what came before it.
TEST_F(AnalyticsBackground, TheLogKeepsEachEventLineInThePlaceOfItsCall) {
    Init();
    Log::OpenFile(dir / "brackenly.log");
    LogCapture log;
    Log::Info("an info line");
    Analytics::LogEvent("first");
    Log::Warning("a warning");
    const auto atWarning = LogFileLines();
    Analytics::LogEvent("second");
    Log::Info("behind the second");
    Analytics::LogEvent("third");
    Log::Error("an error");
    const auto atError = LogFileLines();

    const auto pending = Analytics::PendingEvents();
    ASSERT_GE(pending.size(), 3u);
    const std::string& first = pending[pending.size() - 3];
    const std::string& second = pending[pending.size() - 2];
    const std::string& third = pending.back();
    const std::vector<std::string> expected = {"[info] an info line", "[info] " + first,          "[warning] a warning",
                                               "[info] " + second,    "[info] behind the second", "[info] " + third,
                                               "[error] an error"};
    EXPECT_EQ(atError, expected) << "the error took every line before it along";
    EXPECT_EQ(atWarning, std::vector<std::string>(expected.begin(), expected.begin() + 3));
    EXPECT_EQ(Texts(log), (std::vector<std::string>{"an info line", first, "a warning", second, "behind the second",
                                                    third, "an error"}));
}

TEST_F(AnalyticsBackground, ReadersSeeEveryEventLoggedBeforeThem) {
    Init();
    // The uploader: an event logged in the frame before the upload is due is in its body.
    RunUntilTime(2.95f);
    ASSERT_TRUE(http.sent.empty());
    Analytics::LogEvent("just before the upload");
    RunUntilTime(3.05f);
    ASSERT_EQ(http.sent.size(), 1u);
    EXPECT_NE(http.sent[0].form[0].second.find(R"("type":"just before the upload")"), std::string::npos);

    // A failed batch goes back behind the events logged while it was away.
    Analytics::LogEvent("during the upload");
    http.FailWithStatus(500, "HTTP/1.1 500 Internal Server Error");
    std::vector<std::string> types = PendingTypes();
    ASSERT_GE(types.size(), 2u);
    EXPECT_EQ(types.front(), "during the upload");
    EXPECT_EQ(types.back(), "just before the upload");

    // The event log file's write at a pause.
    Analytics::LogEvent("before the pause");
    rt->Pause(true);
    const auto onDisk = EventLogOnDisk();
    ASSERT_FALSE(onDisk.empty());
    EXPECT_NE(onDisk.front().find(R"("type":"during the upload")"), std::string::npos);
    EXPECT_NE(onDisk.back().find(R"("type":"before the pause")"), std::string::npos) << "the last event is saved";
}

// Ending the client (or the process) with events still being made loses none of their log lines,
// and the log is not left waiting for them.
TEST_F(AnalyticsBackground, ShutdownFinishesTheEventsStillBeingMade) {
    Init();
    Log::OpenFile(dir / "brackenly.log");
    for (int i = 0; i < 50; ++i) Analytics::LogEvent("event " + std::to_string(i));
    Analytics::Shutdown();
    Log::Warning("after the end");
    const auto lines = LogFileLines();
    ASSERT_EQ(lines.size(), 51u);
    EXPECT_NE(lines[49].find(R"("type":"event 49")"), std::string::npos);
    EXPECT_EQ(lines.back(), "[warning] after the end");
}
