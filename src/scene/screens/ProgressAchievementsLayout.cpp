// The achievement list and its row template (held by the pool "AchievementRowPool").
#include "scene/screens/ProgressLayout.h"

#include "engine/ObjectPool.h"
#include "engine/ui/Image.h"
#include "screens/progress/AchievementItemController.h"
#include "screens/progress/AchievementsScreenController.h"

namespace orrivex::scene::progress {

using namespace engine;
using screens::GameButton;

namespace {

// Used both for the row template and for the scroll window, so the spacing of the list and the
// height of its rows agree.
constexpr float RowHeight = 104.0f;

// One achievement: the description over its progress bar, the reward on the right above the claim.
GameObject& AchievementRow(Layout& l, Scene& scene) {
    // Created without a parent, because the pool's factory builds it before it belongs to a list.
    ui::RectTransform& rect = ui::RectTransform::Create(scene, "AchievementRow");
    rect.Place(anchor::Top, {460, RowHeight});
    GameObject& row = rect.gameObject();
    auto& bg = row.AddComponent<ui::Image>();
    bg.sprite = l.ui.Sprite("PanelInner");
    bg.color = colors::PanelInner;
    auto& item = row.AddComponent<screens::AchievementItemController>();

    TextStyle description = Body(17.0f);
    description.alignment = ui::TextAnchor::MiddleLeft;
    // The text ends at 12 + 290 = 302 of the row's 460. The column with the reward and the claim
    // button starts at 460 - 10 - 130 = 320.
    ui::Label& text = l.ui.Label(row, "DescriptionText", "", description, anchor::TopLeft, {290, 52}, {12, -6});
    text.bestFit = true;
    text.minSize = 11.0f;
    text.maxSize = 17.0f;
    item.DescriptionText = &text;
    item.ProgressFill = &Bar(l.ui, row, "ProgressBar", anchor::BottomLeft, {290, 30}, {12, 12}, colors::Green);
    // A child of the fill, so the figures are drawn over the bar's colour.
    item.ProgressText = &l.ui.Label(item.ProgressFill->gameObject(), "ProgressText", "0/0", Numbers(16.0f));

    ui::RectTransform& reward = l.ui.Group(row, "Reward", anchor::TopRight, {130, 34}, {-10, -6});
    l.art.Image(reward.gameObject(), "CrystalIcon", anchor::Left, {32, 32}, {8, 0}, "Crystal0").raycastTarget = false;
    TextStyle amount = Numbers(20.0f);
    amount.color = colors::Crystal;
    item.RewardText = &l.ui.Label(reward.gameObject(), "RewardText", "0", amount, anchor::Right, {84, 34}, {-4, 0});
    GameButton& claim =
        l.ui.Button(row, "ClaimButton", anchor::BottomRight, {130, 58}, {-10, 8}, "btnGreen", colors::Green);
    TermLabel(l.ui, claim.gameObject(), "Text", "Claim", ButtonLabel(20.0f), anchor::Centre, {120, 50}, {0, 0});
    item.ClaimButton = &claim;
    // The press goes to the controller on this same row, so a row claims its own achievement.
    Bind(claim, item, &screens::AchievementItemController::ClaimButtonClicked);
    return row;
}

} // namespace

void BuildAchievementsScreen(Layout& l) {
    ScreenFrame frame = NewScreenFrame(l, "AchievementsScreen", {14, 60, 14, 90}, "AchievementsTitle");
    auto& screen = AddScreen<screens::AchievementsScreenController>(frame);
    CloseButton(l, frame, screen);
    GameObject& content = ScrollWindow(l, frame.panel, {12, 12, 12, 44}, RowHeight, 1);
    screen.Container = &content;
    // Without a pool instance no factory is registered, though the screen is still built, so the
    // pool has to exist before this runs. The factory keeps its own copy of the layout because it
    // can be called after this function has returned, and it is mutable because the row builder
    // takes the layout by non-const reference.
    if (ObjectPool* pool = ObjectPool::Instance)
        pool->CreatePool(screens::AchievementsScreenController::RowPool,
                         [l](Scene& s) mutable -> GameObject& { return AchievementRow(l, s); });
}

} // namespace orrivex::scene::progress
