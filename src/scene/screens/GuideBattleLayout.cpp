// The two screens of the battle: defeat with its revives, and the free upgrade of a crate.
#include "scene/screens/GuideLayout.h"

#include "engine/i18n/Localize.h"
#include "engine/ui/Image.h"
#include "scene/battlefield/BattlefieldBridges.h"
#include "screens/defeat/DefeatScreenController.h"
#include "screens/upgrade/FreeUpgradeScreenController.h"

namespace orrivex::scene::guide {

using namespace engine;
using screens::GameButton;

namespace {

// Tint of the penalty button, so that it reads apart from the green claim above it.
const ui::Color Brown{0.55f, 0.40f, 0.28f, 1.0f};

} // namespace

// The controller gets the addresses of the two button texts, while the description and the picture
// are not handed over. Unlike the free upgrade screen, no close button is added: the layout offers
// just the two revives.
void BuildDefeatScreen(Layout& l) {
    progress::ScreenFrame frame = progress::NewScreenFrame(l, "DefeatScreen", {24, 210, 24, 230}, "DefeatTitle");
    // The offsets below are measured inside this 492 by 520 panel, so its size and the offsets
    // have to change together.
    FixPanelSize(frame, {492, 520});
    auto& defeat = progress::AddScreen<screens::DefeatScreenController>(frame);
    GameObject& p = frame.panel;
    TermText(l.ui, p, "Description", "DefeatDescription", progress::Body(20.0f), anchor::Top, {420, 70}, {0, -56});
    ui::Image& art = l.ui.Image(p, "Boss", anchor::Centre, {150, 150}, {0, 60}, "Boss");
    // The picture is display only, so it must not take touches.
    art.raycastTarget = false;
    art.preserveAspect = true;

    // Back at the same wave; or three waves back, which happens by itself when the countdown ends.
    GameButton& claim = progress::NewAdOffer(l.ui, p, "ClaimOffer", "ClaimButton", anchor::Bottom, {380, 84}, {0, 116},
                                             "btnGreen", progress::colors::Green)
                            .claim;
    // The text is a child of the button, so it moves and hides with it. Against the button's 380
    // by 84 it leaves a margin of 12 at the sides and 8 above and below.
    defeat.ClaimText = &TermText(l.ui, claim.gameObject(), "Text", "ReviveClaim", progress::ButtonLabel(22.0f),
                                 anchor::Centre, {356, 68}, {0, 0});
    progress::Bind(claim, defeat, &screens::DefeatScreenController::OnClaimButtonClicked);
    // From the panel's bottom edge this button spans 28 to 98 and the offer starts at 116, which
    // leaves a gap of 18 between the two choices.
    GameButton& penalty =
        l.ui.Button(p, "ReviveWithPenaltyButton", anchor::Bottom, {380, 70}, {0, 28}, "btnBrown", Brown);
    defeat.ReviveWithPenaltyText = &TermText(l.ui, penalty.gameObject(), "Text", "ReviveWithPenalty",
                                             progress::ButtonLabel(20.0f), anchor::Centre, {356, 56}, {0, 0});
    progress::Bind(penalty, defeat, &screens::DefeatScreenController::OnReviveWithPenaltyButtonClicked);
}

// Both icons start with the same sprite. The controller receives their addresses along with the
// two level texts and the claim button, so it can change them for the weapon at hand.
void BuildFreeUpgradeScreen(Layout& l) {
    progress::ScreenFrame frame =
        progress::NewScreenFrame(l, "FreeUpgradeScreen", {24, 200, 24, 220}, "FreeUpgradeTitle");
    FixPanelSize(frame, {492, 560});
    auto& upgrade = progress::AddScreen<screens::FreeUpgradeScreenController>(frame);
    progress::CloseButton(l, frame, upgrade);
    GameObject& p = frame.panel;
    TermText(l.ui, p, "Description", "FreeUpgradeDescription", progress::Body(20.0f), anchor::Top, {420, 60}, {0, -54});

    // The ballista in the crate on the left, the one it can become on the right.
    ui::Image& current =
        l.ui.Image(p, "CurrentBg", anchor::Centre, {170, 170}, {-120, 50}, "PanelInner", progress::colors::PanelInner);
    current.raycastTarget = false;
    // Weapon pictures come through l.art, which draws on the screen atlas; the cards and the arrow
    // come through l.ui and the interface atlas. A sprite name has to exist in the atlas it is
    // asked from.
    upgrade.CurrentLevelWeapon =
        &l.art.Image(current.gameObject(), "CurrentLevelWeapon", anchor::Centre, {140, 140}, {0, 0}, "WeaponIcon1");
    upgrade.CurrentLevelWeapon->raycastTarget = false;
    upgrade.CurrentLevelText = &TermText(l.ui, p, "CurrentLevelText", "FreeUpgradeCurrentLevel",
                                         progress::Numbers(22.0f), anchor::Centre, {170, 36}, {-120, -56});
    // The cards are 170 wide and centred at -120 and 120, so their inner edges lie at -35 and 35.
    // The arrow reaches from -28 to 28 and keeps 7 clear on both sides.
    ui::Image& arrow = l.ui.Image(p, "Arrow", anchor::Centre, {56, 56}, {0, 50}, "Arrow", progress::colors::Gold);
    arrow.raycastTarget = false;
    ui::Image& upgraded =
        l.ui.Image(p, "UpgradedBg", anchor::Centre, {170, 170}, {120, 50}, "PanelInner", progress::colors::Green);
    upgraded.raycastTarget = false;
    upgrade.UpgradedLevelIcon =
        &l.art.Image(upgraded.gameObject(), "UpgradedLevelIcon", anchor::Centre, {140, 140}, {0, 0}, "WeaponIcon1");
    upgrade.UpgradedLevelIcon->raycastTarget = false;
    // The upgraded ballista turns on a stage in its card, in place of its picture.
    ui::RectTransform& stage =
        l.ui.Group(upgraded.gameObject(), WeaponShopBridge::StageName, anchor::Centre, {0, 0}, {0, -6});
    // Scaling the stage shrinks whatever is placed under it to seven tenths, without touching the
    // model's own transform.
    stage.transform().SetLocalScale(Vec3(0.7f));
    // The picture is disabled, not left out, so the controller's pointer stays valid. Just the
    // image goes: the card and the stage beside it remain active.
    upgrade.UpgradedLevelIcon->SetEnabled(false);
    // A local copy of the style, so the gold stays on this one label.
    TextStyle gold = progress::Numbers(22.0f);
    gold.color = progress::colors::Gold;
    upgrade.UpgradedLevelText = &TermText(l.ui, p, "UpgradedLevelText", "FreeUpgradeUpgradedLevel", gold,
                                          anchor::Centre, {170, 36}, {120, -56});

    GameButton& claim = progress::NewAdOffer(l.ui, p, "FreeUpgradeOffer", "FreeUpgradeButton", anchor::Bottom,
                                             {360, 84}, {0, 110}, "btnGreen", progress::colors::Green)
                            .claim;
    TermText(l.ui, claim.gameObject(), "Text", "FreeUpgradeClaim", progress::ButtonLabel(22.0f), anchor::Centre,
             {336, 68}, {0, 0});
    progress::Bind(claim, upgrade, &screens::FreeUpgradeScreenController::OnFreeUpgradeButtonClicked);
    upgrade.FreeUpgradeButton = &claim;
    // A plain text line, with a target as big as a thumb around it.
    GameButton& noThanks = l.ui.Button(p, "NoThanksButton", anchor::Bottom, {240, 64}, {0, 34}, "", {0, 0, 0, 0});
    noThanks.IgnoreStateChange = true;
    TextStyle plain = progress::Body(18.0f);
    TermText(l.ui, noThanks.gameObject(), "Text", "FreeUpgradeNoThanks", plain, anchor::Centre, {210, 44}, {0, 0});
    // Declining goes through the close handler named in the base screen; there is no separate
    // handler for a refusal.
    progress::Bind(noThanks, upgrade, &screens::BaseScreenController::OnCloseButtonClicked);
}

} // namespace orrivex::scene::guide
