/*
 * Builds the scene in which the service tests run and replaces the services' outward hooks with
 * recorders. The constructor fills the store data, adds the per-frame driver, builds screens and
 * services, and only then connects the hooks. Events and purchases end up in one list, which
 * TakeEvents hands out and empties.
 */
#include "ServicesFixture.h"

#include "core/data/StaticData.h"
#include "scene/screens/ServiceScreens.h"
#include "services/bonus/BonusAdButtonController.h"

#include <fmt/format.h>

namespace orrivex::services::test {

using core::AnalyticsParameters;

using namespace engine;

// The clock moves first, so code that runs on an answer delivered by Pump already sees this
// frame's wall time.
void FrameServices::Update() {
    clock_.Advance(GameTime::Instance->unscaledDeltaTime);
    dispatcher_.Pump(GameTime::Instance->unscaledTimeAsDouble);
}

ServicesTest::ServicesTest() {
    services.app().packageId = "com.orrivex.test";
    // The packs are in place before the screens and services are built. The index serves as the
    // product type, so pack 0 is crystal1 with 10 crystals.
    for (int k = 0; k < 6; ++k) {
        core::data::StoreItemData pack;
        pack.amount = PackAmounts[k];
        pack.categoryType = core::data::StoreCategoryType::Crystal;
        pack.price = PackPrices[k];
        pack.productTypeId = k;
        gd.staticData.storeItems.push_back(pack);
    }
    rt.scene.CreateObject("FrameServices").AddComponent<FrameServices>(fakes.dispatcher, services.clock());

    scene::BuildServiceScreens(rt.scene, ui, {});
    scene::AddServices(rt.scene, ui);

    auto record = [this](const std::string& name, const AnalyticsParameters& parameters) {
        std::string line = "event " + name;
        for (const auto& [k, v] : parameters) line += " " + k + "=" + v;
        outside.push_back(line);
    };
    // The instances are read after AddServices, which puts the services into the scene.
    ads = AdManager::Instance;
    ads->hooks.logEvent = record;
    purchases = InAppPurchases::Instance;
    purchases->hooks.logEvent = record;
    purchases->hooks.logPurchase = [this](const std::string& sku, double price, const std::string& currency,
                                          const std::string& receipt) {
        // The short line keeps the order relative to the events; the full record with price and
        // receipt goes to its own list.
        outside.push_back("purchase " + sku);
        purchaseRecords.push_back(fmt::format("{} {:.2f} {} {}", sku, price, currency, receipt));
    };
    notifications = NotificationController::Instance;
    notifications->hooks.logEvent = record;
    bonus = ui.BonusPanel->GetComponent<svc::BonusAdManager>();
    // The group is read at each call, so a test can change intervalGroup after construction.
    bonus->hooks.adBonusIntervalGroup = [this] { return intervalGroup; };
    bonus->hooks.adBonusOnBossGroup = [this] { return onBossGroup; };
    for (auto* button : ui.BonusPanel->GetComponentsInChildren<svc::BonusAdButtonController>(true))
        button->hooks.logEvent = record;
    // Removes anything recorded while the hooks were being connected, so each test starts with an
    // empty list.
    outside.clear();
}

bool ServicesTest::RunFor(float seconds, const std::function<bool()>& condition) {
    // Adding 0.5 rounds to the nearest frame count; a quotient of 119.99 gives 120 frames and not
    // 119.
    return rt.RunUntil(int(seconds / Dt + 0.5f), Dt, condition);
}

std::vector<std::string> ServicesTest::TakeEvents() {
    std::vector<std::string> events;
    events.swap(outside);
    return events;
}

} // namespace orrivex::services::test
