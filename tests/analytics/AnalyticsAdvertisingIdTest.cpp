// The advertising identifier: asked for at Init, answered later on the main thread.
#include "analytics/AnalyticsFixture.h"
#include "analytics/client/SettingsAnalyticsPlatform.h"

using namespace orrivex::analytics::test;
using AN::Analytics;
using engine::LogCapture;
using engine::LogLevel;

// Keeps what listeners are told, in order, with an absent identifier stored as nullopt so that it
// can be told from no call at all.
class AnalyticsAdvertisingId : public AnalyticsTest {
protected:
    std::vector<std::optional<std::string>> heard;
    // Returns the number that Remove needs to take this listener off again.
    int Listen() {
        return Analytics::AdvertisingIDReceived().Add(
            [this](const std::optional<std::string>& id) { heard.push_back(id); });
    }
};

TEST_F(AnalyticsAdvertisingId, ANewIdentifierBecomesAPropertyAndIsLoggedOnce) {
    Init();
    Listen();
    ASSERT_EQ(platform.waiting.size(), 1u);
    platform.Deliver("ad-1");

    EXPECT_EQ(PendingTypes().back(), "idfaCollected");
    EXPECT_EQ(Pending().back()["idfa"], "ad-1");
    EXPECT_EQ(Keys(Pending().back()).back(), "idfa");
    ASSERT_NE(Analytics::UserProperties().Find("idfa"), nullptr);
    EXPECT_TRUE(std::filesystem::exists(FilePath("ox_an_us")));

    // The same identifier again changes nothing but is still passed on, as is an absent one.
    size_t count = Analytics::PendingEvents().size();
    // Raised directly, as Deliver above has already answered the request Init made.
    Analytics::advertisingIDReceived(std::string("ad-1"));
    Analytics::advertisingIDReceived(std::nullopt);
    EXPECT_EQ(Analytics::PendingEvents().size(), count);
    EXPECT_EQ(heard, (std::vector<std::optional<std::string>>{"ad-1", "ad-1", std::nullopt}));

    // Every later event carries it.
    Analytics::LogEvent("later");
    EXPECT_EQ(Pending().back()["idfa"], "ad-1");
}

// The restarted client must know "ad-1" from storage: the same answer leaves "session_start" as
// the last event, with no second "idfaCollected". A different identifier is logged again, even
// after an absent one came between.
TEST_F(AnalyticsAdvertisingId, StoredIdentifierSurvivesARestartAndAChangeIsLoggedAgain) {
    Init();
    platform.Deliver("ad-1");
    rt->Quit();
    Restart();
    Init();
    platform.Deliver("ad-1");
    EXPECT_EQ(PendingTypes().back(), "session_start");
    platform.Deliver(std::nullopt);
    Analytics::advertisingIDReceived(std::string("ad-2"));
    EXPECT_EQ(PendingTypes().back(), "idfaCollected");
    EXPECT_EQ(Pending().back()["idfa"], "ad-2");
}

TEST_F(AnalyticsAdvertisingId, RemovedListenersHearNothing) {
    Init();
    int id = Listen();
    Analytics::AdvertisingIDReceived().Remove(id);
    platform.Deliver("ad-1");
    EXPECT_TRUE(heard.empty());
}

TEST_F(AnalyticsAdvertisingId, AFailedRequestIsReportedAndInitCompletes) {
    // Set before Init, because Init is what makes the request; the log capture has to be in place
    // by then too.
    platform.requestError = "no helper class";
    LogCapture log;
    Init();
    EXPECT_TRUE(log.Contains("CollectAdvertisingIdentifier: no helper class", LogLevel::Error));
    EXPECT_TRUE(Analytics::IsInitialised());
    EXPECT_EQ(PendingTypes(), (std::vector<std::string>{"install", "session_start"}));
}

TEST_F(AnalyticsAdvertisingId, AnAnswerAfterShutdownIsDropped) {
    Init();
    // The callbacks are taken out so that they outlive Shutdown, like an answer still on its way.
    // A moved-from vector has no promised content, hence the clear.
    auto late = std::move(platform.waiting);
    platform.waiting.clear();
    Analytics::Shutdown();
    for (auto& deliver : late) deliver(std::string("ad-late"));
    EXPECT_FALSE(Analytics::UserProperties().Contains("idfa"));
}

// The first check after Init shows that the identifier is not given within the call; one frame
// later it is there. The settings also supply the system version, 30, that events carry.
TEST_F(AnalyticsAdvertisingId, DesktopStandInAnswersFromTheSettingsAFrameLater) {
    buildSettings.Set("analytics",
                      {{"collectorHost", "collector.test"}, {"advertisingId", "desk-ad"}, {"androidApiLevel", 30}});
    AN::SettingsAnalyticsPlatform desktop(&buildSettings);
    AN::AnalyticsPlatform::Instance = &desktop;
    Init();
    EXPECT_FALSE(Analytics::UserProperties().Contains("idfa"));
    EXPECT_EQ(Pending().back()["os_version"], 30);
    Frames(1);
    EXPECT_EQ(PendingTypes().back(), "idfaCollected");
    EXPECT_EQ(Pending().back()["idfa"], "desk-ad");
    AN::AnalyticsPlatform::Instance = &platform;
}
