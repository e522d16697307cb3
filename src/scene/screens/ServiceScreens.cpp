#include "scene/screens/ServiceScreens.h"

#include "analytics/game/AnalyticsManager.h"
#include "analytics/game/GameAnalytics.h"
#include "battle/effects/RadialShineController.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/ToggleGroup.h"
#include "scene/screens/ProgressLayout.h"
#include "screens/base/TabButton.h"
#include "screens/progress/ProgressScreenOpener.h"
#include "screens/progress/ScreenTexts.h"
#include "screens/settings/SettingsScreenController.h"
#include "services/ads/AdManager.h"
#include "services/ads/MediationTestScreenController.h"
#include "services/bonus/BonusAdButtonController.h"
#include "services/bonus/BonusAdManager.h"
#include "services/notifications/NotificationController.h"
#include "services/purchases/CurrencyStoreItemController.h"
#include "services/purchases/CurrencyStoreScreenController.h"
#include "services/purchases/InAppPurchases.h"
#include "services/rate/RateGameScreenController.h"

namespace orrivex::scene {

using analytics::AnalyticsManager;
using analytics::MakeABGroupReader;
using analytics::MakeAnalyticsEventHook;
using battle::RadialShineController;
using services::AdManager;
using services::InAppPurchases;
using services::NotificationController;

using namespace engine;
using namespace progress;
using screens::GameButton;
namespace eui = engine::ui;
namespace svc = orrivex::services;

namespace {

constexpr float PackHeight = 190.0f;

// One pack: a gold or crystal tinted card with the pack's picture, the amount under it and the
// price on the buy button.
GameObject& PackItem(Layout& l, Scene& scene) {
    eui::RectTransform& rect = eui::RectTransform::Create(scene, "CurrencyStoreItem");
    rect.Place(anchor::Top, {220, PackHeight});
    GameObject& card = rect.gameObject();
    auto& bg = card.AddComponent<eui::Image>();
    bg.sprite = l.ui.Sprite("PanelInner");
    bg.color = colors::PanelInner;
    bg.raycastTarget = true; // drags on a card scroll the list
    auto& item = card.AddComponent<svc::CurrencyStoreItemController>();

    eui::Image& gold =
        l.ui.Image(card, "GoldBg", anchor::Top, {200, 108}, {0, -8}, "PanelPill", {1.0f, 0.78f, 0.24f, 0.35f});
    gold.raycastTarget = false;
    item.GoldBg = &gold.gameObject();
    eui::Image& crystal =
        l.ui.Image(card, "CrystalBg", anchor::Top, {200, 108}, {0, -8}, "PanelPill", {0.49f, 0.92f, 1.0f, 0.30f});
    crystal.raycastTarget = false;
    item.CrystalBg = &crystal.gameObject();

    eui::Image& visual = l.art.Image(card, "Visual", anchor::Top, {78, 78}, {0, -8}, "Crystal1");
    visual.preserveAspect = true;
    visual.raycastTarget = false;
    item.Visual = &visual;
    // The amount sits at the foot of the picture, clear of the buy button below.
    TextStyle amount = Numbers(22.0f);
    amount.color = colors::Crystal;
    item.AmountText = &l.ui.Label(card, "AmountText", "0", amount, anchor::Top, {200, 28}, {0, -86});

    GameButton& buy = l.ui.Button(card, "PurchaseButton", anchor::Bottom, {180, 52}, {0, 8}, "btnGreen", colors::Green);
    item.CostText = &l.ui.Label(buy.gameObject(), "CostText", "", Numbers(22.0f), anchor::Centre, {170, 46}, {0, 0});
    Bind(buy, item, &svc::CurrencyStoreItemController::OnPurchaseItemClicked);
    return card;
}

// A tab of the store: a face that brightens while it is on, and its title.
screens::TabButton& Tab(Layout& l, GameObject& parent, const std::string& name, const std::string& term, Vec2 offset,
                        eui::ToggleGroup& group) {
    eui::Image& face = l.ui.Image(parent, name, anchor::Top, {200, 56}, offset, "PanelPill", colors::PanelDim);
    eui::Image& on =
        l.ui.Image(face.gameObject(), "On", anchor::Centre, {200, 56}, {0, 0}, "PanelPill", colors::Crystal);
    on.raycastTarget = false;
    TextStyle style = ButtonLabel(22.0f);
    style.color = screens::TabButton::InactiveColor;
    style.outline = false;
    TermLabel(l.ui, face.gameObject(), "Label", term, style, anchor::Centre, {190, 50}, {0, 0});
    auto& tab = face.gameObject().AddComponent<screens::TabButton>();
    tab.SetGraphic(&on);
    tab.SetGroup(&group);
    return tab;
}

void BuildCurrencyStore(Layout& l) {
    ScreenFrame frame = NewScreenFrame(l, "CurrencyStoreScreen", {14, 60, 14, 90}, "CurrencyStoreTitle");
    auto& store = AddScreen<svc::CurrencyStoreScreenController>(frame);
    CloseButton(l, frame, store);

    auto& group = frame.panel.AddComponent<eui::ToggleGroup>();
    store.GoldButton = &Tab(l, frame.panel, "GoldButton", "CurrencyStoreGoldTab", {-104, -40}, group);
    store.CrystalButton = &Tab(l, frame.panel, "CrystalButton", "CurrencyStoreCrystalTab", {104, -40}, group);
    // The crystal tab first: the store is mostly opened for crystals.
    store.CrystalButton->SetIsOnWithoutNotify(true);
    store.GoldButton->onValueChanged.AddListener([ref = Ref(&store)](bool on) {
        if (auto* s = ref.Get()) s->OnGoldToggleChanged(on);
    });
    store.CrystalButton->onValueChanged.AddListener([ref = Ref(&store)](bool on) {
        if (auto* s = ref.Get()) s->OnCrystalToggleChanged(on);
    });

    auto page = [&](const char* name) -> GameObject& {
        eui::RectTransform& rect = l.ui.Group(frame.panel, name, anchor::Centre, {0, 0});
        rect.Stretch({0, 0, 0, 76});
        return rect.gameObject();
    };
    GameObject& goldPage = page("GoldPanel");
    GameObject& crystalPage = page("CrystalPanel");
    store.GoldPanel = &goldPage;
    store.CrystalPanel = &crystalPage;
    store.GoldPanelContainer = &ScrollWindow(l, goldPage, {12, 12, 12, 8}, PackHeight, 2);
    store.CrystalPanelContainer = &ScrollWindow(l, crystalPage, {12, 12, 12, 8}, PackHeight, 2);
    goldPage.SetActive(false);
    store.itemTemplate = [l](Scene& scene) mutable -> GameObject& { return PackItem(l, scene); };
}

void BuildRatePrompt(Layout& l) {
    ScreenFrame frame = NewScreenFrame(l, "RateGameScreen", {30, 250, 30, 270}, "RateTitle");
    auto& screen = AddScreen<svc::RateGameScreenController>(frame);
    eui::RectTransform& stars = l.ui.Group(frame.panel, "Stars", anchor::Top, {300, 60}, {0, -60});
    for (int i = 0; i < 5; ++i) {
        l.ui.Image(stars.gameObject(), "Star" + std::to_string(i + 1), anchor::Left, {52, 52}, {float(i) * 62.0f, 0},
                   "Star")
            .raycastTarget = false;
    }
    TextStyle body = Body(20.0f);
    body.color = colors::Text;
    TermLabel(l.ui, frame.panel, "Description", "RateDescription", body, anchor::Centre, {400, 80}, {0, 10});
    // As wide as the panel allows: "Jetzt bewerten" keeps clear of the rounded ends at its full size.
    GameButton& rate =
        l.ui.Button(frame.panel, "RateButton", anchor::Bottom, {216, 72}, {-116, 28}, "btnGreen", colors::Green);
    TermLabel(l.ui, rate.gameObject(), "Text", "RateNow", ButtonLabel(22.0f), anchor::Centre, {200, 60}, {0, 0});
    Bind(rate, screen, &svc::RateGameScreenController::OnRateButtonClicked);
    GameButton& later = l.ui.Button(frame.panel, "RateLaterButton", anchor::Bottom, {216, 72}, {116, 28}, "btnBrown",
                                    {0.55f, 0.40f, 0.28f, 1.0f});
    TermLabel(l.ui, later.gameObject(), "Text", "RateLater", ButtonLabel(22.0f), anchor::Centre, {200, 60}, {0, 0});
    Bind(later, screen, &svc::RateGameScreenController::OnRateLaterButtonClicked);
}

// One line of the test tool's listing: what it is on the left, its value on the right.
GameObject& ListingRow(Layout& l, Scene& scene) {
    eui::RectTransform& rect = eui::RectTransform::Create(scene, "ListingRow");
    rect.Place(anchor::Top, {460, 40});
    GameObject& row = rect.gameObject();
    auto& bg = row.AddComponent<eui::Image>();
    bg.sprite = l.ui.Sprite("PanelInner");
    bg.color = colors::PanelInner;
    TextStyle name = Body(16.0f);
    name.alignment = eui::TextAnchor::MiddleLeft;
    name.bold = true;
    eui::Label& label = l.ui.Label(row, "Label", "", name, anchor::Left, {196, 36}, {14, 0});
    label.bestFit = true;
    label.maxSize = 16.0f;
    TextStyle value = Body(16.0f);
    value.alignment = eui::TextAnchor::MiddleRight;
    value.color = colors::Crystal;
    eui::Label& text = l.ui.Label(row, "Value", "", value, anchor::Right, {236, 36}, {-14, 0});
    text.bestFit = true;
    text.minSize = 10.0f;
    text.maxSize = 16.0f;
    return row;
}

void BuildMediationTestWindow(Layout& l) {
    ScreenFrame frame = NewScreenFrame(l, "MediationTestScreen", {14, 120, 14, 130}, "SettingsAdTest");
    auto& screen = AddScreen<svc::MediationTestScreenController>(frame);
    CloseButton(l, frame, screen);
    screen.Container = &ScrollWindow(l, frame.panel, {12, 12, 12, 44}, 40.0f, 1);
    screen.rowTemplate = [l](Scene& scene) mutable -> GameObject& { return ListingRow(l, scene); };
}

// The boosts' buttons, on top of each other inside the panel's sliding part: a ring that empties as
// the offer runs out over two shine layers turning against each other, the boost's icon and factor.
void BuildBonusPanel(UiFactory& f, GameObject& panel) {
    // At rest the buttons stand at the right edge, above the wall's ballistas with their level numbers
    // and under the crystal counter, clear of both at the top of their pulse: any lower, a button
    // covers the ballistas on the right of the wall and the enemies before it, and takes the taps and
    // drags meant for them. The root's right edge rests 30 units in from the screen's; sliding in
    // from x 270 the buttons start wholly off screen.
    eui::RectTransform& root = f.Group(panel, "AnimRoot", anchor::Right, {200, 100});
    root.SetPivot({1.0f, 0.5f});
    root.SetAnchoredPosition({svc::BonusAdManager::SlideInX, -66.0f});
    struct Boost {
        core::data::BonusAdType type;
        const char* name;
        const char* icon;
        eui::Color tint;
        int factor;
    };
    const Boost boosts[] = {
        {core::data::BonusAdType::WeaponDamage, "WeaponDamageBonusButton", "Sword", colors::Red, 3},
        {core::data::BonusAdType::TapDamage, "TapDamageBonusButton", "Hand", colors::Blue, 8},
        {core::data::BonusAdType::EnemyGold, "EnemyGoldBonusButton", "Gold3", colors::Gold, 3},
    };
    for (const Boost& b : boosts) {
        // 12 units in from the screen's edge at rest, so that the pulse stays on screen.
        eui::Image& ring = f.Image(root.gameObject(), b.name, anchor::Right, {92, 92}, {18, 0}, "Ripple", b.tint);
        ring.type = eui::Image::Type::Filled;
        ring.fillMethod = eui::Image::FillMethod::Radial360;
        ring.fillOrigin = eui::Image::RadialTop;
        ring.fillAmount = 1.0f;
        GameObject& button = ring.gameObject();
        eui::RectTransform& shine = f.Group(button, "Shine", anchor::Centre, {120, 120});
        for (int layer = 0; layer < 2; ++layer) {
            eui::Image& rays = f.Image(shine.gameObject(), layer == 0 ? "Rays1" : "Rays2", anchor::Centre, {120, 120},
                                       {0, 0}, "Badge", {1.0f, 0.95f, 0.6f, 0.18f});
            rays.raycastTarget = false;
        }
        shine.gameObject().AddComponent<RadialShineController>();
        eui::Image& face = f.Image(button, "Face", anchor::Centre, {70, 70}, {0, 0}, "ButtonRound", colors::PanelDim);
        face.raycastTarget = false;
        f.Image(face.gameObject(), "Icon", anchor::Centre, {48, 48}, {0, 4}, b.icon).raycastTarget = false;
        TextStyle factor = ButtonLabel(18.0f);
        factor.color = colors::Gold;
        eui::Label& text =
            TermLabel(f, face.gameObject(), "Factor", "SpeedBoostTimes", factor, anchor::Bottom, {70, 24}, {0, -6});
        screens::SetTermParameter(text, "Num", b.factor);
        auto& controller = button.AddComponent<svc::BonusAdButtonController>();
        controller.BonusAdType = b.type;
        Bind(button.AddComponent<GameButton>(), controller, &svc::BonusAdButtonController::OnBonusAdButtonClicked);
    }
}

void ShowCurrencyStoreWithCrystalTab() {
    screens::ScreenManager* manager = screens::ScreenManager::Instance;
    if (!manager) return;
    manager->HideAllScreens();
    if (auto* store = manager->ShowScreen<svc::CurrencyStoreScreenController>()) store->ActivateCrystalPanel();
}

} // namespace

void BuildServiceScreens(Scene& scene, MainInterface& ui, const InterfaceAtlases& atlases) {
    screens::ScreenManager* manager = ui.screens.Get();
    if (!manager) return;
    Layout l{scene, UiFactory(scene, atlases.ui), UiFactory(scene, atlases.screen), manager->gameObject()};
    BuildCurrencyStore(l);
    BuildRatePrompt(l);
    BuildMediationTestWindow(l);
    if (GameObject* panel = ui.BonusPanel.Get()) BuildBonusPanel(l.ui, *panel);
}

void AddServices(Scene& scene, MainInterface& ui) {
    GameObject& services = scene.CreateObject("Services");
    auto& ads = services.AddComponent<AdManager>();
    ads.hooks.logEvent = MakeAnalyticsEventHook();
    // A device's test tool opens over the game at once: the settings screen it was opened from goes.
    ads.hooks.showTestSuiteScreen = [] {
        if (screens::ScreenManager* manager = screens::ScreenManager::Instance) {
            manager->HideAllScreens();
            manager->ShowScreen<svc::MediationTestScreenController>();
        }
    };
    auto& purchases = services.AddComponent<InAppPurchases>();
    purchases.hooks.logEvent = MakeAnalyticsEventHook();
    purchases.hooks.logPurchase = [](const std::string& sku, double price, const std::string& currency,
                                     const std::string& receipt) {
        AnalyticsManager::LogPurchase(sku, price, currency, receipt);
    };
    services.AddComponent<NotificationController>().hooks.logEvent = MakeAnalyticsEventHook();

    if (GameObject* panel = ui.BonusPanel.Get()) {
        auto& bonus = panel->AddComponent<svc::BonusAdManager>();
        bonus.hooks.adBonusIntervalGroup = MakeABGroupReader(AnalyticsManager::AdBonusIntervalTest);
        bonus.hooks.adBonusOnBossGroup = MakeABGroupReader(AnalyticsManager::AdBonusOnBossTest);
        for (auto* button : panel->GetComponentsInChildren<svc::BonusAdButtonController>(true))
            button->hooks.logEvent = MakeAnalyticsEventHook();
    }

    if (GameButton* plus = ui.CurrencyStoreButton.Get())
        plus->onClick.AddListener([] { ShowCurrencyStoreWithCrystalTab(); });
    screens::ScreenManager* manager = ui.screens.Get();
    if (!manager) return;
    manager->hooks.queueRateScreen = [] {
        if (screens::ScreenManager* m = screens::ScreenManager::Instance)
            m->ShowScreen<svc::RateGameScreenController>();
    };
    if (auto* opener = manager->gameObject().GetComponent<screens::ProgressScreenOpener>())
        opener->hooks.showCurrencyStoreWithCrystalTab = [] { ShowCurrencyStoreWithCrystalTab(); };
    // The settings screen may be laid out after this; its test-tool button is bound once the game runs.
    manager->hooks.onStart = [previous = std::move(manager->hooks.onStart), managerRef = Ref(manager)] {
        if (previous) previous();
        screens::ScreenManager* m = managerRef.Get();
        auto* settings = m ? m->gameObject().GetComponentInChildren<screens::SettingsScreenController>(true) : nullptr;
        if (settings && !settings->hooks.showMediationTestSuite)
            settings->hooks.showMediationTestSuite = [] {
                if (AdManager* ads = AdManager::Instance) ads->ShowMediationTestSuite();
            };
    };
}

} // namespace orrivex::scene
