// The upload schedule and routine, against a fake HTTP client that the test answers.
#include "analytics/AnalyticsFixture.h"
#include "engine/FileSystem.h"
#include "engine/nrbf/StringList.h"

using namespace orrivex::analytics::test;
using AN::Analytics;
using engine::HttpResponse;
using engine::LogCapture;
using engine::LogLevel;
namespace nrbf = orrivex::engine::nrbf;

// Steps the game clock in frames and answers held requests by hand to check when the client
// uploads, what it sends and what it keeps. An upload takes the pending events out of memory as
// one batch while the event file still holds them; a success removes them from the file, and a
// failure puts them back behind events logged meanwhile. The helpers let a test compare the three
// places an event can be: the pending list, the request body and the file. The first request is
// due after a push interval of 3 s, so tests run to 3.05 s to get it.
class AnalyticsUpload : public AnalyticsTest {
protected:
    // A missing or unreadable file gives a marker entry, so neither can pass for a readable file
    // that holds no events.
    std::vector<std::string> EventLogOnDisk() const {
        auto bytes = engine::FileSystem::ReadText(FilePath("ox_an_el"));
        if (!bytes) return {"<no file>"};
        auto items = nrbf::ReadStringList(*bytes);
        return items ? *items : std::vector<std::string>{"<unreadable>"};
    }
    // Builds the expected JSON array without spaces: events a and b give "[a,b]", and no events
    // give "[]".
    static std::string Body(const std::vector<std::string>& events) {
        std::string body = "[";
        for (size_t i = 0; i < events.size(); ++i) body += (i ? "," : "") + events[i];
        return body + "]";
    }
    float PushInterval() const { return Analytics::CurrentSettings().PushInterval; }
};

TEST_F(AnalyticsUpload, FirstUploadWaitsForThePushIntervalAndSendsEveryPendingEvent) {
    Init();
    // A copy, because the upload empties the list it is compared with later.
    auto pending = Analytics::PendingEvents();
    // This ends on the frame near 3.0 s with nothing sent yet; the next call adds the one frame
    // that starts the upload.
    RunUntilTime(2.95f);
    EXPECT_TRUE(http.sent.empty());
    RunUntilTime(3.05f);
    ASSERT_EQ(http.sent.size(), 1u);

    const auto& request = http.sent[0];
    EXPECT_EQ(request.url, "https://collector.test/eventv5");
    EXPECT_EQ(request.caFile, "/tmp/collector-ca.pem");
    ASSERT_EQ(request.form.size(), 1u);
    EXPECT_EQ(request.form[0].first, "datas");
    EXPECT_EQ(request.form[0].second, Body(pending));
    EXPECT_TRUE(Analytics::PendingEvents().empty());
    EXPECT_EQ(EventLogOnDisk(), pending) << "the batch stays in the file until the collector has taken it";

    http.Succeed();
    EXPECT_FALSE(Analytics::IsRequestRunning());
    EXPECT_TRUE(Analytics::PendingEvents().empty());
    // An empty list means the file is still there and readable; a deleted file would give "<no
    // file>".
    EXPECT_EQ(EventLogOnDisk(), std::vector<std::string>{}) << "a delivered batch leaves the file at once";
}

// An app killed (no pause, no quit) at any moment between uploads sends every saved event once.
TEST_F(AnalyticsUpload, AKillDuringAnUploadLosesNoEventAndAKillAfterOneDuplicatesNone) {
    Init();
    auto batch = Analytics::PendingEvents();
    RunUntilTime(3.05f);
    ASSERT_EQ(http.inFlight.size(), 1u);
    Analytics::LogEvent("during");
    rt->Pause(true); // sent to the background while the upload runs, then killed there
    Restart();       // the answer never arrives

    Init();
    // The event logged during the upload stands before the unanswered batch, and the last
    // "session_start" is the new process's own. No second "install" appears.
    EXPECT_EQ(PendingTypes(), (std::vector<std::string>{"during", "install", "session_start", "session_start"}));
    RunUntilTime(3.05f);
    // Restart() cleared `sent`, so this counts the requests of the new process alone.
    ASSERT_EQ(http.sent.size(), 1u);
    http.Succeed();
    Analytics::LogEvent("after");
    Restart(); // killed after the success: the delivered batch is not sent again

    Init();
    EXPECT_EQ(PendingTypes(), (std::vector<std::string>{"session_start"}))
        << "\"after\" was never saved: a kill before the next saving moment loses it, as it always has";
    RunUntilTime(3.05f);
    ASSERT_EQ(http.sent.size(), 1u);
    EXPECT_EQ(http.sent[0].form[0].second.find("\"type\":\"install\""), std::string::npos);
}

TEST_F(AnalyticsUpload, AFailedUploadLeavesTheFileInTheRetryOrder) {
    Init(AN::LogLevel::FATAL);
    RunUntilTime(3.05f);
    Analytics::LogEvent("during");
    rt->Pause(true);
    // "during" and the two events of the unanswered batch.
    EXPECT_EQ(EventLogOnDisk().size(), 3u);
    http.FailWithStatus(500, "HTTP/1.1 500 Internal Server Error");
    EXPECT_EQ(EventLogOnDisk(), Analytics::PendingEvents());
    EXPECT_EQ(PendingTypes(), (std::vector<std::string>{"during", "install", "session_start"}));
}

TEST_F(AnalyticsUpload, AnEmptyLogMakesNoRequest) {
    Init();
    RunUntilTime(3.05f);
    http.Succeed();
    // Many intervals pass with nothing to send, and no request with an empty array goes out.
    RunUntilTime(60.0f);
    EXPECT_EQ(http.sent.size(), 1u);
    Analytics::LogEvent("late");
    // One frame is enough, because the wait is not counted from the moment the event was logged.
    Frames(1);
    EXPECT_EQ(http.sent.size(), 2u) << "the interval has long passed";
}

TEST_F(AnalyticsUpload, OnlyOneUploadRunsAtATime) {
    Init();
    RunUntilTime(3.05f);
    Analytics::LogEvent("during");
    // Several push intervals go by, and the open request alone holds the next one back.
    RunUntilTime(20.0f);
    EXPECT_EQ(http.sent.size(), 1u);
    EXPECT_TRUE(Analytics::IsRequestRunning());
    http.Succeed();
    Frames(1);
    EXPECT_EQ(http.sent.size(), 2u);
}

TEST_F(AnalyticsUpload, FailuresGrowThePushIntervalAndASuccessRestoresIt) {
    Init(AN::LogLevel::WARNING);
    float started = 0.0f;
    for (int failure = 1; failure <= 3; ++failure) {
        RunUntilTime(rt->time.time + 0.05f); // the request starts on the frame it is due
        while (http.inFlight.empty()) rt->Frame(Dt);
        started = rt->time.time;
        http.FailWithStatus(500, "HTTP/1.1 500 Internal Server Error");
        // Each failure adds one second, giving 4, 5 and 6 s.
        EXPECT_FLOAT_EQ(PushInterval(), 3.0f + float(failure));
        // The next attempt comes no sooner than the grown interval after this one started.
        RunUntilTime(started + PushInterval() - 0.15f);
        // The clock has stopped short of the grown interval, so a count above `failure` would mean
        // that a retry came early.
        EXPECT_EQ(int(http.sent.size()), failure);
    }
    EXPECT_FLOAT_EQ(PushInterval(), 6.0f);
    while (http.inFlight.empty()) rt->Frame(Dt);
    EXPECT_GE(rt->time.time - started, 6.0f);
    http.Succeed();
    // One success goes straight back to 3 s instead of stepping down a second at a time.
    EXPECT_FLOAT_EQ(PushInterval(), 3.0f);
}

TEST_F(AnalyticsUpload, EventsLoggedDuringAFailingUploadGoFirst) {
    Init(AN::LogLevel::WARNING);
    auto batch = Analytics::PendingEvents();
    RunUntilTime(3.05f);
    Analytics::LogEvent("c");
    Analytics::LogEvent("d");
    // Only "c" and "d" are in the list here, since the batch left it when the request started.
    auto during = Analytics::PendingEvents();
    LogCapture log;
    // The first field marks a request that failed without any HTTP answer, so the status stays 0.
    http.Answer(HttpResponse{true, "Connection refused", 0, {}});

    std::vector<std::string> expected = during;
    expected.insert(expected.end(), batch.begin(), batch.end());
    EXPECT_EQ(Analytics::PendingEvents(), expected);
    EXPECT_EQ(PendingTypes(), (std::vector<std::string>{"c", "d", "install", "session_start"}));
    EXPECT_EQ(EventLogOnDisk(), expected) << "the re-queued list is saved at once";
    EXPECT_TRUE(log.Contains("API ERROR: Connection refused", LogLevel::Warning));

    // The retry sends them in that order.
    while (http.inFlight.empty()) rt->Frame(Dt);
    EXPECT_EQ(http.sent.back().form[0].second, Body(expected));
}

TEST_F(AnalyticsUpload, ARedirectIsNotTakenAsDelivery) {
    Init(AN::LogLevel::FATAL);
    RunUntilTime(3.05f);
    // The request itself went through, yet a 302 counts as a failure: both events come back and
    // the interval grows from 3 to 4 s.
    http.Answer(HttpResponse{false, "HTTP/1.1 302 Found", 302, {}});
    EXPECT_EQ(Analytics::PendingEvents().size(), 2u);
    EXPECT_FLOAT_EQ(PushInterval(), 4.0f);
}

TEST_F(AnalyticsUpload, CollectorIsReadFromEitherSpellingOfTheSettingsKeys) {
    // The first row nests the keys and the second joins them with dots. The third gives a full
    // address, whose scheme and closing slash must not be doubled, and shows the defaults: no CA
    // file and 30 s.
    struct Case {
        nlohmann::json settings;
        std::string url, caFile;
        long timeout;
    } cases[] = {
        {{{"analytics", {{"collectorHost", "events.test:8443"}, {"caFile", "/ca.pem"}, {"timeoutSeconds", 5}}}},
         "https://events.test:8443/eventv5",
         "/ca.pem",
         5},
        {{{"analytics.collectorHost", "flat.test"}, {"analytics.caFile", "/flat.pem"}, {"analytics.timeoutSeconds", 7}},
         "https://flat.test/eventv5",
         "/flat.pem",
         7},
        {{{"analytics", {{"collectorHost", "https://url.test/"}}}}, "https://url.test/eventv5", "", 30},
    };
    for (const auto& c : cases) {
        Restart();
        // Assigning in place keeps the registered Settings pointer valid. It has to happen before
        // Init(), which builds the client that reads the host.
        buildSettings = engine::Settings(c.settings);
        Init();
        RunUntilTime(3.05f);
        ASSERT_EQ(http.sent.size(), 1u) << c.url;
        EXPECT_EQ(http.sent[0].url, c.url);
        EXPECT_EQ(http.sent[0].caFile, c.caFile);
        EXPECT_EQ(http.sent[0].timeoutSeconds, c.timeout);
    }
}

TEST_F(AnalyticsUpload, TheRunningEnginesHttpClientServesWhenNoneIsRegistered) {
    // The runtime's own `http` pointer still leads to the same fake, so the request shows up
    // there.
    engine::HttpClient::Instance = nullptr;
    Init();
    RunUntilTime(3.05f);
    EXPECT_EQ(http.sent.size(), 1u);
}

TEST_F(AnalyticsUpload, WithoutACollectorHostEventsStayOnTheDevice) {
    // An empty object replaces the whole section from the fixture, so no host is left.
    buildSettings.Set("analytics", nlohmann::json::object());
    LogCapture log;
    Init(AN::LogLevel::WARNING);
    // The shipped default: a line in the log file, not a warning on the console.
    EXPECT_TRUE(log.Contains("Analytics collector host is not set; events stay on the device", LogLevel::Info));
    RunUntilTime(30.0f);
    EXPECT_TRUE(http.sent.empty());
    EXPECT_EQ(Analytics::PendingEvents().size(), 2u);
    // Having no collector is not treated as a failed upload, so the interval does not grow.
    EXPECT_FLOAT_EQ(PushInterval(), 3.0f);
}

TEST_F(AnalyticsUpload, AnAnswerAfterShutdownIsDropped) {
    Init();
    RunUntilTime(3.05f);
    // The call is taken out by hand so that its callback outlives the client and can be run after
    // Shutdown().
    auto call = std::move(http.inFlight.front());
    http.inFlight.clear();
    Analytics::Shutdown();
    call.done(HttpResponse{true, "late", 0, {}});
    // A failure normally puts the batch back into the list; here the list has to stay empty.
    EXPECT_TRUE(Analytics::PendingEvents().empty());
}
