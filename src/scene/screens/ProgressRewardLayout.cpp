// The daily-reward calendar, the lucky wheel and the claim screen.
#include "scene/screens/ProgressLayout.h"

#include "engine/ui/Image.h"
#include "scene/interface/ButtonRow.h"
#include "screens/progress/ClaimRewardScreenController.h"
#include "screens/progress/DailyRewardItemController.h"
#include "screens/progress/DailyRewardScreenController.h"
#include "screens/progress/DailySpinScreenController.h"
#include "screens/progress/ScreenTexts.h"

#include <algorithm>
#include <cmath>

namespace orrivex::scene::progress {

using namespace engine;
using screens::GameButton;

namespace {

// The state a calendar cell is built for. It picks the object's name and colours, and whether the
// picture is faded and ticked. A cell's look is fixed when it is built, which is why the screen
// takes a separate template for each value.
enum class DayLook { Earned, Current, Unearned };

// One day of the calendar: its number on top, the reward's picture, what it gives below. Earned days
// are dimmed with a tick, today glows gold.
GameObject& DayItem(Layout& l, Scene& scene, DayLook look) {
    const char* name = look == DayLook::Earned ? "EarnedDay" : look == DayLook::Current ? "CurrentDay" : "UnearnedDay";
    // Created without a parent: placing the cell in the list is left to whoever calls the
    // template.
    ui::RectTransform& rect = ui::RectTransform::Create(scene, name);
    // The height of 128 must match the row height that BuildDailyRewards gives ScrollWindow, or
    // the cells no longer fit their rows.
    rect.Place(anchor::Top, {94, 128});
    GameObject& day = rect.gameObject();
    auto& bg = day.AddComponent<ui::Image>();
    bg.sprite = l.ui.Sprite("PanelInner");
    bg.color = look == DayLook::Current  ? colors::Gold
               : look == DayLook::Earned ? colors::PanelDim
                                         : colors::PanelInner;
    bg.raycastTarget = false;
    auto& item = day.AddComponent<screens::DailyRewardItemController>();
    TextStyle dayStyle = Body(15.0f);
    dayStyle.bold = true;
    // The pale default text would be hard to read on today's gold background, so the number turns
    // dark.
    if (look == DayLook::Current) dayStyle.color = colors::PanelDim;
    item.DayText = &TermLabel(l.ui, day, "DayText", "DayNum", dayStyle, anchor::Top, {82, 24}, {0, -4});
    ui::Image& visual = l.art.Image(day, "RewardVisual", anchor::Centre, {56, 56}, {0, 4}, "Gold0");
    visual.raycastTarget = false;
    item.RewardVisual = &visual;
    TextStyle reward = Body(13.0f);
    reward.outline = true;
    ui::Label& rewardText = l.ui.Label(day, "RewardText", "", reward, anchor::Bottom, {92, 34}, {0, 4});
    // The range is set by hand because TermLabel stops at 12, and the reward text may need to go
    // down to 9 to fit its 92 by 34 box.
    rewardText.bestFit = true;
    rewardText.minSize = 9.0f;
    rewardText.maxSize = 13.0f;
    item.RewardText = &rewardText;
    if (look == DayLook::Earned) {
        // White keeps the picture's own colours; only the alpha of 0.55 fades it. The tick uses
        // the same centre offset as the picture, so it lands on its middle.
        visual.color = {1, 1, 1, 0.55f};
        l.ui.Image(day, "Tick", anchor::Centre, {44, 44}, {0, 4}, "Tick", colors::Green).raycastTarget = false;
    }
    return day;
}

void BuildDailyRewards(Layout& l) {
    ScreenFrame frame = NewScreenFrame(l, "DailyRewardScreen", {14, 150, 14, 170}, "DailyRewardTitle");
    auto& screen = AddScreen<screens::DailyRewardScreenController>(frame);
    CloseButton(l, frame, screen);
    TermLabel(l.ui, frame.panel, "Subtitle", "DailyRewardSubtitle", Body(17.0f), anchor::Top, {420, 40}, {0, -36});
    // The bottom inset of 110 clears the Continue button, which reaches 20 + 76 = 96. With the
    // panel at its limit of 960 - 150 - 170 = 640, the window is 640 - 110 - 80 = 450 tall, so at
    // most three whole rows of 128 show at once and the rest scroll.
    GameObject& content = ScrollWindow(l, frame.panel, {10, 110, 10, 80}, 128, 5);
    screen.Container = &content;
    // The Layout is captured by value because it is a local of BuildProgressScreens and is gone
    // when a stored template runs later; a reference would dangle. The copy still refers to the
    // scene and the screens object, so those must outlive the template. The lambda is mutable
    // because DayItem takes a non-const Layout.
    screen.earnedItemTemplate = [l](Scene& s) mutable -> GameObject& { return DayItem(l, s, DayLook::Earned); };
    screen.currentItemTemplate = [l](Scene& s) mutable -> GameObject& { return DayItem(l, s, DayLook::Current); };
    screen.unearnedItemTemplate = [l](Scene& s) mutable -> GameObject& { return DayItem(l, s, DayLook::Unearned); };
    GameButton& ok =
        l.ui.Button(frame.panel, "ContinueButton", anchor::Bottom, {220, 76}, {0, 20}, "btnGreen", colors::Green);
    TermLabel(l.ui, ok.gameObject(), "Text", "Continue", ButtonLabel(24.0f), anchor::Centre, {200, 60}, {0, 0});
    // Continue calls the same handler as the round close button, so both ways out of the screen
    // behave alike.
    Bind(ok, screen, &screens::BaseScreenController::OnCloseButtonClicked);
}

// One slice of the wheel: it turns about the wheel's centre, so its text and picture sit near its top,
// the text clear of the pointer's tip when the slice stops under it.
GameObject& Slice(Layout& l, Scene& scene) {
    ui::RectTransform& rect = ui::RectTransform::Create(scene, "Slice");
    rect.Stretch();
    GameObject& slice = rect.gameObject();
    TextStyle style = Numbers(20.0f);
    // The text covers 36 to 66 units below the slice's top and the picture starts at 68, so the
    // two do not overlap.
    ui::Label& text = l.ui.Label(slice, "Text", "", style, anchor::Top, {96, 30}, {0, -36});
    text.bestFit = true;
    text.minSize = 11.0f;
    text.maxSize = 20.0f;
    ui::Image& gift = l.art.Image(slice, "GiftVisual", anchor::Top, {54, 54}, {0, -68}, "Gold0");
    gift.raycastTarget = false;
    // No controller is added and no pointers are kept, so whoever fills a slice has to reach its
    // label and picture through the returned object.
    return slice;
}

// Three ways the wheel slows down: all settle smoothly at the end of the turn.
std::vector<screens::DailySpinScreenController::EasingCurve> WheelCurves() {
    // Each curve maps 0 to 0 and 1 to 1, and clamps its input, so a time slightly past the end
    // cannot overshoot. At t = 0.5 they give 0.875, 0.9375 and about 0.816, so the third has the
    // most turning left at half time.
    return {
        [](float t) { return 1.0f - std::pow(1.0f - std::clamp(t, 0.0f, 1.0f), 3.0f); },
        [](float t) { return 1.0f - std::pow(1.0f - std::clamp(t, 0.0f, 1.0f), 4.0f); },
        [](float t) {
            const float c = std::clamp(t, 0.0f, 1.0f);
            // A quarter sine wave mixed with the cubic curve. The weights 0.35 and 0.65 add up to
            // 1, which makes the curve end exactly on the full turn; changed weights must keep
            // that sum.
            return std::sin(c * 1.5707964f) * 0.35f + (1.0f - std::pow(1.0f - c, 3.0f)) * 0.65f;
        },
    };
}

// The lean the spin screen gives its wheel (about x, with the turn about z).
constexpr float SpinWheelTilt = 45.0f;

void BuildDailySpin(Layout& l) {
    ScreenFrame frame = NewScreenFrame(l, "DailySpinScreen", {14, 90, 14, 110}, "LuckySpinTitle");
    auto& screen = AddScreen<screens::DailySpinScreenController>(frame);
    CloseButton(l, frame, screen);
    screen.AnimationCurves = WheelCurves();
    screen.sliceTemplate = [l](Scene& s) mutable -> GameObject& { return Slice(l, s); };

    // Everything for spinning goes under this container and everything for claiming under
    // ClaimRewardModeContainer. Both fill the panel, so the screen can change mode by toggling two
    // objects, while the close button stays outside both.
    ui::RectTransform& spinMode = l.ui.Fill(frame.panel, "SpinModeContainer");
    screen.SpinModeContainer = &spinMode.gameObject();
    // The rim under the wheel and the pointer over it stay outside the spinner, which leans back by
    // the wheel's own tilt so that the wheel faces the player round.
    ui::Image& rim =
        l.ui.Image(spinMode.gameObject(), "Rim", anchor::Centre, {424, 424}, {0, 60}, "WheelRim", colors::Gold);
    rim.raycastTarget = false;
    ui::RectTransform& spinner = l.ui.Group(spinMode.gameObject(), "Spinner", anchor::Centre, {420, 420}, {0, 60});
    spinner.transform().SetLocalEulerAngles(Vec3(-SpinWheelTilt, 0.0f, 0.0f));
    // The wheel is 400 wide and the rim 424 about the same centre, so 12 units of rim show all
    // round.
    ui::Image& wheel = l.ui.Image(spinner.gameObject(), "Wheel", anchor::Centre, {400, 400}, {0, 0}, "Wheel",
                                  {1.0f, 1.0f, 1.0f, 1.0f});
    wheel.raycastTarget = false;
    // This cancels the spinner's opposite lean, so the wheel starts out facing the player. Both
    // angles come from SpinWheelTilt; changing only one would leave the wheel tilted.
    wheel.transform().SetLocalEulerAngles(Vec3(SpinWheelTilt, 0.0f, 0.0f));
    screen.wheel = &wheel.gameObject();
    ui::Image& pointer =
        l.ui.Image(spinMode.gameObject(), "Pointer", anchor::Centre, {44, 60}, {0, 256}, "WheelPointer", colors::Red);
    // The pointer is 60 tall and centred at 256, so its tip is at 226, while the wheel's top is at
    // 60 + 200 = 260. On a slice filling the wheel the text starts 36 below that top, at 224, just
    // 2 units clear of the tip. Moving or resizing the pointer, wheel or slice text means checking
    // this sum again.
    pointer.raycastTarget = false;

    // With offsets of -112 and 112 and a width of 200, the two spin buttons stand side by side
    // with a gap of 24.
    GameButton& spin = l.ui.Button(spinMode.gameObject(), "SpinButton", anchor::Bottom, {200, 84}, {-112, 40},
                                   "btnGreen", colors::Green);
    TermLabel(l.ui, spin.gameObject(), "Text", "Spin", ButtonLabel(26.0f), anchor::Centre, {180, 64}, {0, 0});
    screen.SpinButton = &spin;
    Bind(spin, screen, &screens::DailySpinScreenController::OnSpinButtonPressed);
    GameButton& buy = l.ui.Button(spinMode.gameObject(), "SpinWithCrystalButton", anchor::Bottom, {200, 84}, {112, 40},
                                  "btnPurple", colors::Violet);
    // No pointer to this label is kept, so whoever writes the price has to find it under the
    // button.
    l.ui.Label(buy.gameObject(), "CostText", "0", Numbers(24.0f), anchor::Right, {110, 64}, {-10, 0});
    l.art.Image(buy.gameObject(), "CrystalIcon", anchor::Left, {46, 46}, {14, 0}, "Crystal0").raycastTarget = false;
    screen.SpinWithCrystalButton = &buy;
    Bind(buy, screen, &screens::DailySpinScreenController::OnSpinWithCrystalButtonPressed);

    ui::RectTransform& claimMode = l.ui.Fill(frame.panel, "ClaimRewardModeContainer");
    screen.ClaimRewardModeContainer = &claimMode.gameObject();
    // The shine and the picture share this parent, so moving or scaling it affects both together.
    ui::RectTransform& pop =
        l.ui.Group(claimMode.gameObject(), "RewardVisualContainer", anchor::Centre, {300, 300}, {0, 80});
    screen.RewardVisualContainer = &pop.gameObject();
    l.ui.Image(pop.gameObject(), "Shine", anchor::Centre, {300, 300}, {0, 0}, "Shine", {1, 0.9f, 0.5f, 0.35f})
        .raycastTarget = false;
    ui::Image& visual = l.art.Image(pop.gameObject(), "RewardVisual", anchor::Centre, {160, 160}, {0, 0}, "Gold0");
    visual.raycastTarget = false;
    screen.RewardVisual = &visual;
    screen.RewardText =
        &l.ui.Label(claimMode.gameObject(), "RewardText", "", Numbers(30.0f), anchor::Centre, {420, 60}, {0, -110});
    GameButton& claim = l.ui.Button(claimMode.gameObject(), "ClaimButton", anchor::Bottom, {240, 84}, {0, 40},
                                    "btnGreen", colors::Green);
    TermLabel(l.ui, claim.gameObject(), "Text", "Claim", ButtonLabel(26.0f), anchor::Centre, {220, 64}, {0, 0});
    Bind(claim, screen, &screens::DailySpinScreenController::OnClaimRewardButtonClicked);
    // The screen starts in spin mode. Left active, the claim mode would lie over the wheel, since
    // both containers fill the same panel.
    claimMode.gameObject().SetActive(false);
}

void BuildClaimReward(Layout& l) {
    ScreenFrame frame = NewScreenFrame(l, "ClaimRewardScreen", {24, 220, 24, 240}, "ClaimRewardTitle");
    auto& screen = AddScreen<screens::ClaimRewardScreenController>(frame);
    CloseButton(l, frame, screen);
    l.ui.Image(frame.panel, "Shine", anchor::Top, {240, 240}, {0, -30}, "Shine", {1, 0.9f, 0.5f, 0.35f}).raycastTarget =
        false;
    ui::Image& visual = l.art.Image(frame.panel, "RewardVisual", anchor::Top, {140, 140}, {0, -80}, "Gold2");
    visual.raycastTarget = false;
    screen.RewardVisual = &visual;
    screen.RewardText = &l.ui.Label(frame.panel, "RewardText", "", Numbers(30.0f), anchor::Centre, {400, 50}, {0, -20});

    // The plain claim and, for gifts, the triple claim beside it; alone, the plain one sits centred.
    GameObject& buttons = l.ui.Group(frame.panel, "Buttons", anchor::Bottom, {400, 84}, {0, 30}).gameObject();
    // Both children are created at the centre with no offset, so it is the row that sets them
    // apart. Two buttons of 190 take 380 of the 400 units, leaving 20 for the gap.
    buttons.AddComponent<ButtonRow>();
    GameButton& claim =
        l.ui.Button(buttons, "ClaimButton", anchor::Centre, {190, 84}, {0, 0}, "btnGreen", colors::Green);
    TermLabel(l.ui, claim.gameObject(), "Text", "Claim", ButtonLabel(24.0f), anchor::Centre, {170, 64}, {0, 0});
    Bind(claim, screen, &screens::ClaimRewardScreenController::OnClaimButtonClicked);

    AdOffer triple = NewAdOffer(l.ui, buttons, "IncreasedRewardContainer", "IncreasedClaimButton", anchor::Centre,
                                {190, 84}, {0, 0}, "btnBlue", colors::Blue);
    // The screen gets the container, not the button, so hiding it removes the whole offer,
    // including the watch button.
    screen.IncreasedRewardContainer = &triple.container;
    GameButton& more = triple.claim;
    // NewAdOffer leaves the claim button without text, so its two labels are added here. On the
    // 84-tall button the amount covers 4 to 44 from the top and the "x3" covers 44 to 80, so they
    // meet without overlapping.
    screen.IncreasedRewardText =
        &l.ui.Label(more.gameObject(), "IncreasedRewardText", "", Numbers(22.0f), anchor::Top, {170, 40}, {0, -4});
    // This text is fixed, so it has to agree with what OnIncreasedClaimButtonClicked gives.
    l.ui.Label(more.gameObject(), "Times", "x3", ButtonLabel(22.0f), anchor::Bottom, {60, 36}, {0, 4});
    Bind(more, screen, &screens::ClaimRewardScreenController::OnIncreasedClaimButtonClicked);
}

} // namespace

// The three builders are independent: none uses an object that another one made.
void BuildRewardScreens(Layout& l) {
    BuildDailyRewards(l);
    BuildDailySpin(l);
    BuildClaimReward(l);
}

} // namespace orrivex::scene::progress
