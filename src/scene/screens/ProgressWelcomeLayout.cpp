// The welcome-back screen.
#include "scene/screens/ProgressLayout.h"

#include "engine/ui/Image.h"
#include "scene/interface/ButtonRow.h"
#include "screens/progress/WelcomeScreenController.h"

namespace orrivex::scene::progress {

using namespace engine;
using screens::GameButton;

// Builds the welcome-back window from top to bottom: time away, levels passed, earnings, then
// three ways to collect. The controller is added to the frame first because the later steps store
// label pointers in it and bind buttons to its methods.
void BuildWelcomeScreen(Layout& l) {
    ScreenFrame frame = NewScreenFrame(l, "WelcomeScreen", {24, 180, 24, 200}, "WelcomeBackTitle");
    auto& screen = AddScreen<screens::WelcomeScreenController>(frame);
    CloseButton(l, frame, screen);
    GameObject& p = frame.panel;
    screen.OfflineDurationText =
        &TermLabel(l.ui, p, "OfflineDurationText", "OfflineDuration", Body(19.0f), anchor::Top, {420, 44}, {0, -44});
    screen.PassedLevelText =
        &TermLabel(l.ui, p, "PassedLevelText", "OfflinePassedLevels", Body(19.0f), anchor::Top, {420, 44}, {0, -92});
    TermLabel(l.ui, p, "EarningsLabel", "OfflineEarnings", Body(17.0f), anchor::Centre, {320, 30}, {0, 88});
    // The pill holds the icon and the amount as children, so moving it moves both.
    ui::Image& earnings = l.ui.Image(p, "Earnings", anchor::Centre, {320, 84}, {0, 30}, "PanelPill", colors::PanelDim);
    earnings.raycastTarget = false;
    l.art.Image(earnings.gameObject(), "GoldIcon", anchor::Left, {64, 64}, {12, 0}, "Gold1").raycastTarget = false;
    TextStyle gold = Numbers(34.0f);
    gold.color = colors::Gold;
    screen.OfflineEarningsText = &l.ui.Label(earnings.gameObject(), "OfflineEarningsText", "+0", gold);
    // The left inset of 84 clears the icon, which ends at 12 + 64 = 76, and leaves 320 - 84 - 12 =
    // 224 units for the number.
    ui::RectTransform::Of(screen.OfflineEarningsText->gameObject())->Stretch({84, 0, 12, 0});

    // Collect plainly, twice for free, or three times for crystals.
    GameButton& collect =
        l.ui.Button(p, "CollectButton", anchor::Bottom, {200, 72}, {0, 26}, "btnBrown", {0.55f, 0.40f, 0.28f, 1.0f});
    TermLabel(l.ui, collect.gameObject(), "Text", "Collect", ButtonLabel(22.0f), anchor::Centre, {180, 56}, {0, 0});
    // Plain collecting has no handler of its own here: it runs the base controller's close
    // handler, so a change to closing changes this button too.
    Bind(collect, screen, &screens::BaseScreenController::OnCloseButtonClicked);

    // Twice and three times side by side; without crystals enough, the double collect sits centred.
    GameObject& buttons = l.ui.Group(p, "Buttons", anchor::Bottom, {420, 84}, {0, 112}).gameObject();
    // Two 196-wide buttons and the gap take 404 of the group's 420 units; widening either needs a
    // wider group.
    buttons.AddComponent<ButtonRow>().gap = 12.0f;
    GameButton& twice = NewAdOffer(l.ui, buttons, "DoubleOffer", "DoubleButton", anchor::Centre, {196, 84}, {0, 0},
                                   "btnGreen", colors::Green)
                            .claim;
    TermLabel(l.ui, twice.gameObject(), "Text", "CollectDouble", ButtonLabel(22.0f), anchor::Centre, {176, 64}, {0, 0});
    Bind(twice, screen, &screens::WelcomeScreenController::OnClaimDoubleButtonClicked);

    GameButton& triple =
        l.ui.Button(buttons, "CrystalButton", anchor::Centre, {196, 84}, {0, 0}, "btnPurple", colors::Violet);
    TermLabel(l.ui, triple.gameObject(), "Text", "CollectTriple", ButtonLabel(20.0f), anchor::Top, {180, 40}, {0, -4});
    l.art.Image(triple.gameObject(), "CrystalIcon", anchor::Bottom, {32, 32}, {-24, 6}, "Crystal0").raycastTarget =
        false;
    // The icon spans -40 to -8 from the button's centre and this label -8 to 52, so they meet
    // without overlapping.
    l.ui.Label(triple.gameObject(), "CostText", "0", Numbers(20.0f), anchor::Bottom, {60, 36}, {22, 4});
    // Of the three collect buttons, only this one is stored in the controller.
    screen.CrystalButton = &triple;
    Bind(triple, screen, &screens::WelcomeScreenController::OnClaimWithCrystalButtonClicked);
}

} // namespace orrivex::scene::progress
