// The device-service components in the game's own interface: the progression screens' fixture (the
// rules' small game state, the real canvas and screens, a stand-in shop) with the services' screens
// and components on top, every device service a fake from the platform's test fakes, answered through
// the mailbox each frame while the wall clock moves on with game time. Analytics events, the A/B
// groups and purchase records go to recorders.
#pragma once

#include "ProgressScreensFixture.h"

#include "engine/GameTime.h"
#include "engine/Log.h"
#include "platform/fakes/FakePlatform.h"
#include "services/ads/AdManager.h"
#include "services/bonus/BonusAdManager.h"
#include "services/notifications/NotificationController.h"
#include "services/purchases/InAppPurchases.h"

#include <string>
#include <vector>

namespace orrivex::services::test {

using screens::test::ProgressScreensTest;

namespace svc = orrivex::services;
namespace eui = engine::ui;

// Delivers the fakes' answers and moves the wall clock on with each frame, as the app loop does.
class FrameServices : public engine::Component {
public:
    FrameServices(platform::Dispatcher& dispatcher, engine::WallClock& clock)
        : dispatcher_(dispatcher), clock_(clock) {}
    void Update() override;

private:
    platform::Dispatcher& dispatcher_;
    engine::WallClock& clock_;
};

class ServicesTest : public ProgressScreensTest {
protected:
    // The packs' amounts and fallback prices.
    static constexpr int PackAmounts[6] = {10, 55, 120, 250, 650, 1400};
    static constexpr float PackPrices[6] = {0.99f, 4.99f, 9.99f, 19.99f, 49.99f, 99.99f};

    ServicesTest();

    // Runs frames until the condition holds; false after `seconds` of game time without it.
    bool RunFor(float seconds, const std::function<bool()>& condition);
    // Moves game time on by whole frames.
    void Advance(float seconds) { RunSeconds(seconds); }
    int Crystals() const { return gd.PlayerCrystals(); }
    // Events recorded since the last call, then forgotten.
    std::vector<std::string> TakeEvents();

    engine::LogCapture log;
    platform::test::FakePlatform fakes;
    AdManager* ads = nullptr;
    InAppPurchases* purchases = nullptr;
    NotificationController* notifications = nullptr;
    svc::BonusAdManager* bonus = nullptr;
    int intervalGroup = 0;
    int onBossGroup = 0;
    // "sku price currency receipt" per purchase record.
    std::vector<std::string> purchaseRecords;
};

} // namespace orrivex::services::test
