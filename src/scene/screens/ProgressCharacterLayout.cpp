// The character screen, the two prestige screens and the level-up screen.
#include "scene/screens/ProgressLayout.h"

#include "engine/Animator.h"
#include "engine/AnimatorControllerBuilder.h"
#include "engine/ui/Image.h"
#include "screens/progress/CharacterScreenController.h"
#include "screens/progress/ListLayout.h"
#include "screens/progress/PlayerLevelUpScreenController.h"
#include "screens/progress/PrestigeConfirmationScreen.h"
#include "screens/progress/PrestigeDoneScreen.h"

namespace orrivex::scene::progress {

using namespace engine;
using screens::GameButton;

namespace {

// One statistic: its name on the left ("LabelBg/Label"), its value on the right ("TextBg/Text").
GameObject& StatRow(Layout& l, Scene& scene) {
    // The row carries no controller with pointers to its parts, so the child names are the way to
    // reach the label and the value and must stay as they are.
    ui::RectTransform& rect = ui::RectTransform::Create(scene, "StatRow");
    // The two pills take 300 and 130 of the 440, which leaves 10 between them. The height has to
    // match the rowHeight given to the list below.
    rect.Place(anchor::Top, {440, 48});
    GameObject& row = rect.gameObject();
    ui::Image& labelBg = l.ui.Image(row, "LabelBg", anchor::Left, {300, 44}, {0, 0}, "PanelPill", colors::PanelInner);
    labelBg.raycastTarget = false;
    TextStyle name = Body(17.0f);
    name.alignment = ui::TextAnchor::MiddleLeft;
    ui::Label& label = l.ui.Label(labelBg.gameObject(), "Label", "", name);
    ui::RectTransform::Of(label.gameObject())->Stretch({14, 0, 8, 0});
    label.bestFit = true;
    label.minSize = 11.0f;
    label.maxSize = 17.0f;
    ui::Image& textBg = l.ui.Image(row, "TextBg", anchor::Right, {130, 44}, {0, 0}, "PanelPill", colors::PanelDim);
    textBg.raycastTarget = false;
    l.ui.Label(textBg.gameObject(), "Text", "0", Numbers(20.0f));
    return row;
}

// The avatar, the experience bar and the statistics are stacked from the top edge, the prestige
// part from the bottom. Two sets of labels share the space above the prestige button, one inviting
// to prestige and one naming what is still required. Both are created here, so the controller has
// to hide one set for the other to be readable.
void BuildCharacter(Layout& l) {
    ScreenFrame frame = NewScreenFrame(l, "CharacterScreen", {14, 70, 14, 100}, "CharacterTitle");
    auto& screen = AddScreen<screens::CharacterScreenController>(frame);
    CloseButton(l, frame, screen);
    GameObject& p = frame.panel;

    ui::Image& avatar =
        l.ui.Image(p, "Avatar", anchor::Top, {110, 110}, {0, -44}, "Avatar", {0.55f, 0.36f, 0.75f, 1.0f});
    avatar.raycastTarget = false;
    screen.LevelText = &l.ui.Label(avatar.gameObject(), "LevelText", "1", Numbers(40.0f));
    // The stack from the top: the avatar ends at 44 + 110 = 154, the bar runs from 164 to 184, and
    // the statistics start at 196.
    ui::Image& xp = Bar(l.ui, p, "XpBar", anchor::Top, {300, 20}, {0, -164}, colors::Crystal);
    screen.PlayerXpFill = &xp;

    ui::Image& stats =
        l.ui.Image(p, "StatisticsPanel", anchor::Top, {0, 228}, {0, -196}, "PanelInner", colors::PanelDim);
    // With the anchors spread over the panel's width, the x of the size becomes a difference from
    // that width: -28 leaves 14 free at each side. Both anchors share the top edge, so 228 remains
    // a plain height. The size is set after the anchors because they change its meaning.
    ui::RectTransform::Of(stats.gameObject())->SetAnchors({0, 1}, {1, 1});
    ui::RectTransform::Of(stats.gameObject())->SetSizeDelta({-28, 228});
    stats.raycastTarget = false;
    ui::RectTransform& content = l.ui.Fill(stats.gameObject(), "StatisticsPanelContent");
    // With these values four rows need 6 + 4 * 48 + 3 * 6 + 6 = 222, which fits the panel's height
    // of 228.
    auto& list = stats.gameObject().AddComponent<screens::ListLayout>();
    list.content = &content.gameObject();
    list.rowHeight = 48.0f;
    list.spacing = 6.0f;
    list.padding = 6.0f;
    screen.StatisticsPanelContent = &content.gameObject();
    // The template is stored and called later, so it captures a copy of the layout; a reference to
    // the parameter could outlive what it refers to.
    screen.statRowTemplate = [l](Scene& s) mutable -> GameObject& { return StatRow(l, s); };

    TextStyle info = Body(18.0f);
    info.bold = true;
    screen.TapToPrestigeLabel1 =
        &TermLabel(l.ui, p, "TapToPrestigeLabel1", "TapToPrestige1", info, anchor::Bottom, {420, 40}, {0, 196});
    screen.TapToPrestigeLabel2 =
        &TermLabel(l.ui, p, "TapToPrestigeLabel2", "TapToPrestige2", Body(17.0f), anchor::Bottom, {420, 56}, {0, 140});
    // Same place and size as TapToPrestigeLabel1, as the heading of the other set.
    screen.PrerequisiteLabel1 =
        &TermLabel(l.ui, p, "PrerequisiteLabel1", "PrestigePrerequisite1", info, anchor::Bottom, {420, 40}, {0, 196});
    screen.PrerequisiteLabel2 = &TermLabel(l.ui, p, "PrerequisiteLabel2", "PrestigePrerequisite2", Body(17.0f),
                                           anchor::Bottom, {420, 40}, {0, 152});
    screen.PrerequisiteLabel3 = &TermLabel(l.ui, p, "PrerequisiteLabel3", "PrestigePrerequisite3", Body(17.0f),
                                           anchor::Bottom, {420, 40}, {0, 110});
    GameButton& prestige =
        l.ui.Button(p, "PrestigeButton", anchor::Bottom, {240, 84}, {0, 28}, "btnPurple", colors::Violet);
    TermLabel(l.ui, prestige.gameObject(), "Text", "Prestige", ButtonLabel(26.0f), anchor::Centre, {220, 64}, {0, 0});
    screen.PrestigeButton = &prestige;
    Bind(prestige, screen, &screens::CharacterScreenController::OnPrestigeButtonClicked);
}

// There is no corner close button: the player answers with one of the two buttons, and the screen
// holds pointers to both.
void BuildPrestigeConfirmation(Layout& l) {
    ScreenFrame frame = NewScreenFrame(l, "PrestigeConfirmationScreen", {24, 230, 24, 250}, "PrestigeConfirmTitle");
    auto& screen = AddScreen<screens::PrestigeConfirmationScreen>(frame);
    l.ui.Image(frame.panel, "Icon", anchor::Top, {110, 110}, {0, -44}, "Prestige", colors::Violet).raycastTarget =
        false;
    screen.Description = &TermLabel(l.ui, frame.panel, "Description", "PrestigeConfirmDescription", Body(19.0f),
                                    anchor::Centre, {420, 150}, {0, -10});
    // The text may take several lines in its 420 by 150 box.
    screen.Description->wrap = true;
    // Centred at -104 and 104 with a width of 190, the two buttons leave a gap of 18 in the
    // middle.
    GameButton& prestige =
        l.ui.Button(frame.panel, "PrestigeButton", anchor::Bottom, {190, 84}, {-104, 28}, "btnPurple", colors::Violet);
    TermLabel(l.ui, prestige.gameObject(), "Text", "Prestige", ButtonLabel(24.0f), anchor::Centre, {170, 64}, {0, 0});
    screen.PrestigeButton = &prestige;
    Bind(prestige, screen, &screens::PrestigeConfirmationScreen::OnPrestigeConfirmationButtonClicked);
    GameButton& later =
        l.ui.Button(frame.panel, "ContinueGameButton", anchor::Bottom, {190, 84}, {104, 28}, "btnGreen", colors::Green);
    TermLabel(l.ui, later.gameObject(), "Text", "ContinueGame", ButtonLabel(22.0f), anchor::Centre, {170, 64}, {0, 0});
    screen.ContinueGameButton = &later;
    // Going on with the game needs no handler of its own; it is bound to the ordinary close.
    Bind(later, screen, &screens::BaseScreenController::OnCloseButtonClicked);
    // Both buttons start hidden, so neither can be pressed until something activates them through
    // the pointers set above.
    prestige.gameObject().SetActive(false);
    later.gameObject().SetActive(false);
}

void BuildPrestigeDone(Layout& l) {
    ScreenFrame frame = NewScreenFrame(l, "PrestigeDoneScreen", {24, 250, 24, 270}, "PrestigeDoneTitle");
    auto& screen = AddScreen<screens::PrestigeDoneScreen>(frame);
    l.ui.Image(frame.panel, "Icon", anchor::Top, {110, 110}, {0, -44}, "Prestige", colors::Gold).raycastTarget = false;
    screen.Description = &TermLabel(l.ui, frame.panel, "Description", "PrestigeDoneDescription", Body(19.0f),
                                    anchor::Centre, {420, 130}, {0, -10});
    GameButton& close =
        l.ui.Button(frame.panel, "CloseButton", anchor::Bottom, {220, 84}, {0, 28}, "btnGreen", colors::Green);
    TermLabel(l.ui, close.gameObject(), "Text", "Continue", ButtonLabel(24.0f), anchor::Centre, {200, 64}, {0, 0});
    // Here the button is visible from the start but does not react until it is made interactable
    // through the pointer below. The confirmation screen hides its buttons instead.
    close.SetInteractable(false);
    screen.CloseButton = &close;
    Bind(close, screen, &screens::BaseScreenController::OnCloseButtonClicked);
}

// One reward line: the crystal and how many.
GameObject& RewardLine(Layout& l, Scene& scene) {
    ui::RectTransform& rect = ui::RectTransform::Create(scene, "RewardItem");
    // The line stretches over whatever it is put under, so its size comes from the container. The
    // icon and the number are placed to the left and right of the middle.
    rect.Stretch();
    GameObject& line = rect.gameObject();
    l.art.Image(line, "RewardIcon", anchor::Centre, {64, 64}, {-40, 0}, "Crystal0").raycastTarget = false;
    TextStyle amount = Numbers(32.0f);
    amount.color = colors::Crystal;
    amount.alignment = ui::TextAnchor::MiddleLeft;
    l.ui.Label(line, "RewardText", "0", amount, anchor::Centre, {100, 64}, {40, 0});
    return line;
}

// The star and the rewards hang on the screen's root, the claim button on its panel. The star's
// label and the rewards container are not handed to the controller, so their names and their
// places in the tree are what it has to go by.
void BuildLevelUp(Layout& l) {
    ScreenFrame frame = NewScreenFrame(l, "PlayerLevelUpScreen", {24, 240, 24, 260}, "LevelUpTitle");
    auto& screen = AddScreen<screens::PlayerLevelUpScreenController>(frame);
    CloseButton(l, frame, screen);
    // "Center" and "RewardsContainer" sit directly under the screen, where the screen looks for them.
    ui::Image& centre = l.ui.Image(frame.root, "Center", anchor::Centre, {150, 150}, {0, 60}, "Star", colors::Gold);
    centre.raycastTarget = false;
    TextStyle level = Numbers(56.0f);
    level.color = colors::PanelDim;
    level.outline = false;
    l.ui.Label(centre.gameObject(), "LevelText", "2", level);
    l.ui.Group(frame.root, "RewardsContainer", anchor::Centre, {240, 70}, {0, -60});
    // Stored for later like the statistics template, hence the copy of the layout in the capture.
    screen.rewardItemTemplate = [l](Scene& s) mutable -> GameObject& { return RewardLine(l, s); };
    GameButton& claim =
        l.ui.Button(frame.panel, "ClaimButton", anchor::Bottom, {220, 84}, {0, 28}, "btnGreen", colors::Green);
    TermLabel(l.ui, claim.gameObject(), "Text", "Claim", ButtonLabel(24.0f), anchor::Centre, {200, 64}, {0, 0});
    // Claim is bound to the same close handler as other screens' closing buttons, so the press
    // asks for nothing beyond closing.
    Bind(claim, screen, &screens::BaseScreenController::OnCloseButtonClicked);

    // The cue "Start": the level's star pops in.
    auto& animator = frame.root.AddComponent<Animator>();
    // The animator sits on the root and its curve finds the star by the name "Center", so renaming
    // that object would break the pop. The cue leads from Idle to Pop, where the scale goes from
    // 0.2 up to 1.25 and settles at 1.0 after 0.45 seconds. A cue that arrives during the pop
    // restarts it, through the transition from Pop to itself. The last key is the normal size,
    // which matters because Idle has no curve to restore it.
    animator.SetController(
        AnimatorControllerBuilder("LevelUpScreen")
            .State("Idle", 0.1f, true)
            .State("Pop", 0.45f)
            .Curve("Center", CurveProperty::LocalScale, {{0.0f, Vec3(0.2f)}, {0.25f, Vec3(1.25f)}, {0.45f, Vec3(1.0f)}})
            .Transition("Idle", "Pop")
            .OnTrigger(screens::PlayerLevelUpScreenController::StartCue)
            .Transition("Pop", "Pop")
            .OnTrigger(screens::PlayerLevelUpScreenController::StartCue)
            .ToSelf()
            .Transition("Pop", "Idle")
            .ExitTime(1.0f)
            .Build());
}

} // namespace

// Later siblings draw on top, so with this order the confirmation, the result and the level-up can
// appear over the character screen.
void BuildCharacterScreens(Layout& l) {
    BuildCharacter(l);
    BuildPrestigeConfirmation(l);
    BuildPrestigeDone(l);
    BuildLevelUp(l);
}

} // namespace orrivex::scene::progress
