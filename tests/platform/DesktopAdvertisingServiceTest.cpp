#include "PlatformTest.h"

#include "platform/DesktopAdvertisingService.h"

#include <algorithm>

namespace orrivex::platform::test {
namespace {

// One scripted run: a settings object and the answers expected from as many loads as there are
// entries.
struct LoadCase {
    const char* name;
    const char* settings;             // the "ads" object
    std::vector<std::string> answers; // per load: "loaded" or "failed: <message>"
};

// PlatformTest is already a GoogleTest fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class AdvertisingLoadTest : public PlatformTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(AdvertisingLoadTest, AnswersEachLoadAfterTheDelayWithTheScriptedOutcome) {
    const LoadCase& c = GetParam();
    settings.Merge(nlohmann::json{{"ads", nlohmann::json::parse(c.settings)}});
    DesktopAdvertisingService ads(Context());
    std::vector<std::string> heard;
    ads.AddRewardedListener(
        {[&] { heard.push_back("loaded"); }, [&](const std::string& m) { heard.push_back("failed: " + m); }});
    ads.Initialize("desktop-test-app");
    for (size_t i = 0; i < c.answers.size(); ++i) {
        ads.LoadRewarded({}, ads.Identifiers().rewardedAdUnitId);
        // The cases use a delay of 2 seconds: 1.9 stops just short of it, and the 0.2 that follows
        // reaches 2.1. The answer must arrive between the two, and each load starts its own wait.
        Pump(1.9);
        EXPECT_EQ(heard.size(), i) << "not before the delay";
        Pump(0.2);
        // An assertion that stops the test, because the next line reads heard[i].
        ASSERT_EQ(heard.size(), i + 1);
        EXPECT_EQ(heard[i], c.answers[i]);
    }
    // The state follows the last answer: a rewarded ad is ready only if that load succeeded, and
    // the record must agree.
    EXPECT_EQ(ads.IsRewardedLoaded(), c.answers.back() == "loaded");
    const Record file = ReadRecord("ads.json");
    EXPECT_EQ(file["loadRequests"], c.answers.size());
    EXPECT_EQ(file["loaded"], ads.IsRewardedLoaded());
    EXPECT_EQ(file["initialized"], true);
}

// A single outcome applies to each load. A list is used up one entry per load and its last entry
// then repeats, which is why three scripted outcomes give four answers. An unknown outcome such as
// "maybe" fails with the same "No fill" text as a failure without a failMessage.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, AdvertisingLoadTest,
    ::testing::Values(
        LoadCase{"Loaded", R"({"loadDelaySeconds": 2})", {"loaded"}},
        LoadCase{"Failed",
                 R"({"loadDelaySeconds": 2, "outcome": "failed", "failMessage": "No fill here"})",
                 {"failed: No fill here"}},
        LoadCase{"NoNetwork",
                 R"({"loadDelaySeconds": 2, "outcome": "noNetwork"})",
                 {"failed: Network Error", "failed: Network Error"}},
        LoadCase{"Scripted",
                 R"({"loadDelaySeconds": 2, "outcome": ["noNetwork", "failed", "loaded"]})",
                 {"failed: Network Error", "failed: No fill", "loaded", "loaded"}},
        LoadCase{"UnknownOutcomeFails", R"({"loadDelaySeconds": 2, "outcome": "maybe"})", {"failed: No fill"}}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return info.param.name; });

TEST_F(PlatformTest, AdvertisingLoadsFailBeforeInitialisationAndWithoutAnAdUnit) {
    DesktopAdvertisingService ads(Context());
    std::vector<std::string> heard;
    ads.AddRewardedListener({[&] { heard.push_back("loaded"); }, [&](const std::string& m) { heard.push_back(m); }});
    // The request comes before Initialize, so it fails for that reason alone. It is not retried
    // later, as the list of messages below has just one entry for it.
    ads.LoadRewarded({}, "unit");
    Pump(2.0);
    ads.Initialize("desktop-test-app");
    // Initialised by now, so this request gets past the first check and fails on its ad unit.
    ads.LoadRewarded({}, "");
    Pump(2.0);
    EXPECT_EQ(heard, (std::vector<std::string>{"The advertising SDK is not initialised",
                                               "Invalid request: no ad unit identifier"}));
    EXPECT_FALSE(ads.IsRewardedLoaded());
}

TEST_F(PlatformTest, MediationTestToolListsTheIdentifiersAndTheSimulation) {
    settings.Merge(nlohmann::json::parse(R"({"ads": {"appId": "app-1", "rewardedAdUnitId": "unit-1",
        "testDeviceIds": ["dev-1"], "outcome": "noNetwork", "loadDelaySeconds": 0.5}})"));
    DesktopAdvertisingService ads(Context());
    ads.Initialize("app-1");
    ads.InitializeMediationAdapter(true);
    ads.ShowMediationTestSuite({{"dev-1"}}, "app-1");
    EXPECT_TRUE(ads.IsMediationTestSuiteOpen());
    // A list of label and value pairs. The loop looks for each expected pair anywhere in it, so
    // order and extra lines do not matter. No load was requested in this test, hence "not
    // requested" for the rewarded slot.
    const auto listing = ads.TestSuiteListing();
    for (const auto& line : std::vector<std::pair<std::string, std::string>>{{"Application id", "app-1"},
                                                                             {"Rewarded ad unit", "unit-1"},
                                                                             {"Test devices", "dev-1"},
                                                                             {"SDK initialised", "yes"},
                                                                             {"Mediation adapter", "consent given"},
                                                                             {"Load outcome", "noNetwork"},
                                                                             {"Load delay", "0.5 s"},
                                                                             {"Rewarded slot", "not requested"}})
        EXPECT_NE(std::find(listing.begin(), listing.end(), line), listing.end()) << line.first;
    ads.CloseMediationTestSuite();
    EXPECT_FALSE(ads.IsMediationTestSuiteOpen());
    // Read after the tool is closed: the count of openings stays at 1 while the open flag has gone
    // back to false.
    const Record file = ReadRecord("ads.json");
    EXPECT_EQ(file["testSuite"]["opened"], 1);
    EXPECT_EQ(file["testSuite"]["open"], false);
    EXPECT_EQ(file["mediationAdapter"]["userConsent"], true);
}

} // namespace
} // namespace orrivex::platform::test
