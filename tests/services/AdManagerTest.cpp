/*
 * Checks how rewarded advertisements are requested and retried, how watch buttons turn into claim
 * buttons, and how the desktop's mediation tool is shown. The first test scripts the fake
 * service's load answers and moves time forward, counting requests and events. The last one swaps
 * in a real desktop service through the global instance, then compares its record on disk and the
 * rows in the window with the settings it was given.
 */
#include "platform/RecordFile.h"
#include "ServicesFixture.h"

#include "engine/FileSystem.h"
#include "engine/Settings.h"
#include "platform/DesktopAdvertisingService.h"
#include "services/ads/MediationTestScreenController.h"
#include "services/ads/WatchAdButtonController.h"
#include "services/purchases/CurrencyStoreScreenController.h"

#include <algorithm>

namespace orrivex::services::test {
namespace {

using namespace engine;

// Whole lines must match, so a failure with another reason is not counted.
int CountOf(const std::vector<std::string>& lines, const std::string& line) {
    return int(std::count(lines.begin(), lines.end(), line));
}

TEST_F(ServicesTest, WithoutNetworkNoOfferIsAvailableAndEachFailedLoadIsReportedAtMostEvery30s) {
    // Set before the first frame, since loading starts there.
    fakes.ads.defaultLoadAnswer = {false, "Network Error"};
    Frame();
    Frame();
    EXPECT_EQ(fakes.ads.initializedWith, "fake-app");
    EXPECT_EQ(fakes.ads.mediationConsent, true);
    ASSERT_EQ(fakes.ads.loadRequests.size(), 2u) << "one request at start and the reload routine's first pass";
    for (const auto& [request, unit] : fakes.ads.loadRequests) {
        EXPECT_TRUE(request.testDeviceIds.empty()) << "a default request";
        EXPECT_EQ(unit, "fake-rewarded");
    }
    EXPECT_EQ(CountOf(TakeEvents(), "event adFailedToLoad reason=Network Error"), 2);
    EXPECT_TRUE(log.Contains("HandleRewardBasedVideoFailedToLoad event received with message: Network Error"));
    EXPECT_FALSE(ads->IsAdAvailable());

    // The retry is due every 30 s: none by 29 s, one by 30.5 s, and two more, at 60 and 90 s, by
    // 90.5 s, which makes five requests.
    Advance(29.0f);
    EXPECT_EQ(fakes.ads.loadRequests.size(), 2u);
    Advance(1.5f);
    EXPECT_EQ(fakes.ads.loadRequests.size(), 3u);
    Advance(60.0f);
    EXPECT_EQ(fakes.ads.loadRequests.size(), 5u);
    // TakeEvents gives only what came since the last call, so this counts the three retries and
    // not the first two failures.
    EXPECT_EQ(CountOf(TakeEvents(), "event adFailedToLoad reason=Network Error"), 3);

    // The network comes back: the next attempt loads, and a loaded slot is not asked again.
    fakes.ads.defaultLoadAnswer = {true, ""};
    Advance(30.0f);
    EXPECT_TRUE(ads->IsAdAvailable());
    EXPECT_TRUE(log.Contains("HandleRewardBasedVideoLoaded event received"));
    const size_t requests = fakes.ads.loadRequests.size();
    // This spans three retry times, so an unchanged count shows that each pass skips a loaded
    // slot.
    Advance(95.0f);
    EXPECT_EQ(fakes.ads.loadRequests.size(), requests);
    EXPECT_EQ(CountOf(TakeEvents(), "event adFailedToLoad reason=Network Error"), 0);
}

TEST_F(ServicesTest, WatchButtonsGiveWayToClaimButtons) {
    GameObject& offer = rt.scene.CreateObject("Offer");
    // The offer stays inactive until both buttons are wired, as the swap happens when it is
    // activated.
    offer.SetActive(false);
    GameObject& watch = rt.scene.CreateObject("Watch", &offer);
    GameObject& claim = rt.scene.CreateObject("Claim", &offer);
    claim.SetActive(false);
    auto& controller = offer.AddComponent<svc::WatchAdButtonController>();
    controller.WatchAdButton = &watch;
    controller.ClaimButton = &claim;
    // The second round resets both buttons, which shows that the swap happens at each activation
    // and not just the first.
    for (int shown = 0; shown < 2; ++shown) {
        watch.SetActive(true);
        claim.SetActive(false);
        offer.SetActive(true);
        EXPECT_FALSE(watch.activeSelf());
        EXPECT_TRUE(claim.activeSelf());
        offer.SetActive(false);
    }
}

// The desktop's tool has no window of its own: the game shows what it lists and closes it with the window.
TEST_F(ServicesTest, MediationTestToolOpensAWindowListingTheSettings) {
    Settings settings(nlohmann::json::parse(R"({"ads": {"appId": "desk-app", "rewardedAdUnitId": "desk-unit",
        "testDeviceIds": ["device-a", "device-b"], "outcome": ["noNetwork", "loaded"], "loadDelaySeconds": 2}})"));
    platform::DesktopAdvertisingService desktop({fakes.dispatcher, &settings, services.folder().Path()});
    // The manager now reaches the desktop service through this pointer. The service is local to
    // the test, so the pointer goes back to the fake at the end.
    platform::AdvertisingService::Instance = &desktop;
    Frame();
    auto& window = ScreenOf<svc::MediationTestScreenController>();
    // Opened from a screen (the settings on a device): the tool comes up at once, not after that screen.
    auto& other = ScreenOf<svc::CurrencyStoreScreenController>();
    manager->ShowScreen<svc::CurrencyStoreScreenController>();
    WaitOpen(other);
    ads->ShowMediationTestSuite();
    WaitOpen(window);
    EXPECT_FALSE(Shown(other));
    EXPECT_TRUE(desktop.IsMediationTestSuiteOpen());
    // Records may still be waiting in memory, so they are written out before the file is read.
    platform::RecordFile::FlushAll(); // the record as a restart would find it
    const auto text = FileSystem::ReadText(desktop.File().Path());
    ASSERT_TRUE(text) << "the tool's opening is kept in the record";
    const platform::Record suite = platform::Record::parse(*text);
    EXPECT_EQ(suite["testSuite"]["appId"], "desk-app");
    EXPECT_EQ(suite["testSuite"]["testDeviceIds"], (platform::Record{"device-a", "device-b"}));

    std::vector<std::pair<std::string, std::string>> shown;
    for (Transform* row : window.Container->transform().children()) {
        // Rows marked for destruction can still be among the children and would be counted twice.
        if (row->gameObject().IsPendingDestroy()) continue;
        auto labels = row->gameObject().GetComponentsInChildren<eui::Label>(true);
        ASSERT_EQ(labels.size(), 2u);
        shown.emplace_back(labels[0]->text, labels[1]->text);
    }
    EXPECT_EQ(shown.size(), desktop.TestSuiteListing().size());
    // Label and value are matched as a pair, so a right value beside the wrong label fails.
    auto has = [&](const std::string& label, const std::string& value) {
        return std::find(shown.begin(), shown.end(), std::make_pair(label, value)) != shown.end();
    };
    EXPECT_TRUE(has("Application id", "desk-app"));
    EXPECT_TRUE(has("Rewarded ad unit", "desk-unit"));
    EXPECT_TRUE(has("Test devices", "device-a, device-b"));
    EXPECT_TRUE(has("Load outcome", "noNetwork, loaded"));
    EXPECT_TRUE(has("Load delay", "2 s"));

    // Closing the window must also close the tool in the service, which would otherwise still
    // report it as open.
    Escape();
    WaitAllClosed();
    EXPECT_FALSE(desktop.IsMediationTestSuiteOpen());
    platform::AdvertisingService::Instance = &fakes.ads;
}

} // namespace
} // namespace orrivex::services::test
