// The weapon store with its rows, and the new-merge screen.
#include "scene/screens/ProgressLayout.h"

#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "scene/battlefield/BattlefieldBridges.h"
#include "screens/progress/NewMergeScreenController.h"
#include "screens/progress/ScreenTexts.h"
#include "screens/progress/WeaponStoreItemController.h"
#include "screens/progress/WeaponStoreScreenController.h"

namespace orrivex::scene::progress {

using namespace engine;
using screens::GameButton;

namespace {

// Used both for the row's own height and for the list's row height, so the two cannot drift apart.
constexpr float RowHeight = 112.0f;

// One store row: picture with the lock over it, name and damage per second, and on the right the
// gold button, the crystal button or the free offer.
GameObject& StoreRow(Layout& l, Scene& scene, std::shared_ptr<ui::Material> lockedMaterial) {
    ui::RectTransform& rect = ui::RectTransform::Create(scene, "WeaponStoreItem");
    rect.Place(anchor::Top, {460, RowHeight});
    GameObject& row = rect.gameObject();
    auto& bg = row.AddComponent<ui::Image>();
    bg.sprite = l.ui.Sprite("PanelInner");
    bg.color = colors::PanelInner;
    bg.raycastTarget = true; // drags on the row scroll the list
    auto& item = row.AddComponent<screens::WeaponStoreItemController>();

    ui::Image& visual = l.art.Image(row, "WeaponVisual", anchor::Left, {92, 92}, {10, 0}, "WeaponIcon1");
    visual.preserveAspect = true;
    visual.raycastTarget = false;
    item.WeaponVisual = &visual;
    // The pointer is a by-value parameter, so moving it here leaves the template's own copy intact
    // for the next row.
    item.LockedMaterial = std::move(lockedMaterial);
    // The lock is a child of the weapon picture, so it follows the picture if that is moved or
    // hidden.
    ui::Image& lock = l.ui.Image(visual.gameObject(), "LockedMark", anchor::Centre, {48, 56}, {0, 0}, "Lock",
                                 {0.85f, 0.85f, 0.85f, 1.0f});
    lock.raycastTarget = false;
    item.LockedMark = &lock.gameObject();

    TextStyle name = Body(20.0f);
    name.bold = true;
    name.alignment = ui::TextAnchor::MiddleLeft;
    item.NameText = &TermLabel(l.ui, row, "NameText", "LevelNum", name, anchor::TopLeft, {180, 40}, {112, -12});
    TextStyle dps = Body(16.0f);
    dps.alignment = ui::TextAnchor::MiddleLeft;
    // The left edge of 112 is the picture's 10 offset and 92 width plus a gap of 10. This label
    // ends at 112 + 50 = 162 and the value starts at 168. The value's box ends at 292, just short
    // of the buttons, which start at 460 - 10 - 150 = 300.
    TermLabel(l.ui, row, "DpsLabel", "StoreDps", dps, anchor::BottomLeft, {50, 34}, {112, 14});
    TextStyle dpsValue = Numbers(18.0f);
    dpsValue.alignment = ui::TextAnchor::MiddleLeft;
    // A few units after the word, which fills its box: "Power 10", not "Power10".
    item.DpsText = &l.ui.Label(row, "DpsText", "0", dpsValue, anchor::BottomLeft, {124, 34}, {168, 14});

    // Gold: the price with its icon on a green button.
    ui::RectTransform& purchase = l.ui.Group(row, "PurchaseButtonContainer", anchor::Right, {150, 76}, {-10, 0});
    // The gold button, the crystal button and the free offer all take the same 150 by 76 place at
    // the row's right edge, so only one of their containers should be active at a time.
    GameButton& buy = l.ui.Button(purchase.gameObject(), "PurchaseButton", anchor::Centre, {150, 76}, {0, 0},
                                  "btnGreen", colors::Green);
    ui::Image& icon = l.art.Image(buy.gameObject(), "CostIcon", anchor::Left, {40, 40}, {8, 0}, "Gold0");
    icon.raycastTarget = false;
    item.CostIcon = &icon;
    TextStyle price = Numbers(20.0f);
    item.CostText = &l.ui.Label(buy.gameObject(), "CostText", "0", price, anchor::Right, {96, 60}, {-6, 0});
    item.PurchaseButtonContainer = &purchase.gameObject();
    item.PurchaseButton = &buy;
    Bind(buy, item, &screens::WeaponStoreItemController::OnPurchaseWeaponClicked);

    // Crystals: the price first (the row writes it into the first label), then the icon.
    ui::RectTransform& crystal = l.ui.Group(row, "CrystalButtonContainer", anchor::Right, {150, 76}, {-10, 0});
    GameButton& crystalButton = l.ui.Button(crystal.gameObject(), "CrystalButton", anchor::Centre, {150, 76}, {0, 0},
                                            "btnPurple", colors::Violet);
    // The label is not stored in the row's controller, so its place as the button's first label is
    // what lets the price be found. Another label added before it would receive the price instead.
    l.ui.Label(crystalButton.gameObject(), "CrystalCostText", "0", price, anchor::Right, {96, 60}, {-6, 0});
    l.art.Image(crystalButton.gameObject(), "CrystalIcon", anchor::Left, {40, 40}, {8, 0}, "Crystal0").raycastTarget =
        false;
    item.CrystalButtonContainer = &crystal.gameObject();
    // The gold and crystal buttons call the same handler without an argument. The call does not
    // tell it which one was pressed, so it has to work out the currency from the row's own state.
    Bind(crystalButton, item, &screens::WeaponStoreItemController::OnPurchaseWeaponClicked);

    // The free ballista.
    AdOffer free = NewAdOffer(l.ui, row, "FreeOfferContainer", "ClaimButton", anchor::Right, {150, 76}, {-10, 0},
                              "btnBlue", colors::Blue);
    GameButton& claim = free.claim;
    // NewAdOffer gives the claim button no text, so the row adds its own.
    TermLabel(l.ui, claim.gameObject(), "Text", "StoreFreeOffer", ButtonLabel(22.0f), anchor::Centre, {136, 60},
              {0, 0});
    item.FreeOfferContainer = &free.container;
    Bind(claim, item, &screens::WeaponStoreItemController::OnClaimFreeWeaponClicked);

    // A new row starts with the gold button showing. Without these two calls all three choices
    // would be stacked on top of each other until the row is first updated.
    crystal.gameObject().SetActive(false);
    free.container.SetActive(false);
    return row;
}

void BuildWeaponStore(Layout& l) {
    ScreenFrame frame = NewScreenFrame(l, "WeaponStoreScreen", {14, 60, 14, 90}, "WeaponStoreTitle");
    auto& store = AddScreen<screens::WeaponStoreScreenController>(frame);
    CloseButton(l, frame, store);
    // The panel may grow to 960 - 60 - 90 = 810, which leaves the window 810 - 12 - 44 = 754. That
    // shows at most six whole rows of 112 before the list has to scroll.
    store.Container = &ScrollWindow(l, frame.panel, {12, 12, 12, 44}, RowHeight, 1);
    // Created once and captured by the template, so the rows share a single material and a change
    // to it shows on all of them. The shared pointer keeps it alive as long as the template or a
    // row holds it.
    auto locked = ui::Material::Create("Locked");
    // No row is built here. The template is only stored, and the start hook set in
    // BuildProgressScreens later asks the store to fill its list.
    store.itemTemplate = [l, locked](Scene& scene) mutable -> GameObject& { return StoreRow(l, scene, locked); };
}

void BuildNewMerge(Layout& l) {
    ScreenFrame frame = NewScreenFrame(l, "NewMergeScreen", {20, 150, 20, 170}, "NewMergeTitle");
    auto& screen = AddScreen<screens::NewMergeScreenController>(frame);
    ui::Image& glow =
        l.ui.Image(frame.panel, "Glow", anchor::Centre, {300, 300}, {0, 60}, "Shine", {1, 0.9f, 0.5f, 0.35f});
    glow.raycastTarget = false;
    // Where the merged ballistas and the new one stand: in the glow.
    ui::RectTransform& stage = l.ui.Group(frame.panel, WeaponShopBridge::StageName, anchor::Centre, {0, 0}, {0, 50});
    // The group has no size and serves as a point to stand things on; the scale enlarges whatever
    // is put under it by a fifth. It is named by WeaponShopBridge::StageName, so keep using that
    // constant rather than a literal.
    stage.transform().SetLocalScale(Vec3(1.2f));
    ui::Image& nameBg =
        l.ui.Image(frame.panel, "NameBg", anchor::Bottom, {360, 54}, {0, 170}, "PanelPill", colors::PanelDim);
    screen.NameBg = &nameBg.gameObject();
    screen.NameText = &l.ui.Label(nameBg.gameObject(), "NameText", "", Numbers(24.0f));
    // Measured from the panel's bottom, the button covers 28 to 104, this text 122 to 162 and the
    // name 170 to 224. Making one taller means moving those above it.
    screen.DpsText = &l.ui.Label(frame.panel, "DpsText", "", Numbers(22.0f), anchor::Bottom, {360, 40}, {0, 122});
    GameButton& ok =
        l.ui.Button(frame.panel, "ContinueButton", anchor::Bottom, {220, 76}, {0, 28}, "btnGreen", colors::Green);
    TermLabel(l.ui, ok.gameObject(), "Text", "Continue", ButtonLabel(24.0f), anchor::Centre, {200, 60}, {0, 0});
    // No round close button is made for this screen, so Continue is the only button here that
    // closes it.
    Bind(ok, screen, &screens::BaseScreenController::OnCloseButtonClicked);
    // The name and damage texts start hidden. The name goes with its background, whose child it
    // is, while the damage label has no background and is hidden on its own.
    nameBg.gameObject().SetActive(false);
    screen.DpsText->gameObject().SetActive(false);
}

} // namespace

void BuildStoreScreens(Layout& l) {
    BuildWeaponStore(l);
    BuildNewMerge(l);
}

} // namespace orrivex::scene::progress
