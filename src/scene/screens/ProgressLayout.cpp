/*
 * Builds the pieces that the progression screens share: text styles, an inactive screen root with
 * its panel and title ribbon, buttons, labels, bars and scrolling lists. A screen builder starts
 * with NewScreenFrame, adds its controller to the returned root and hangs its widgets on the
 * returned panel. ScrollWindow relies on that order, since it looks up the PanelFit that
 * NewScreenFrame put on the panel and registers its list there. The functions keep nothing between
 * calls; they return references so that callers can wire the new objects into controllers.
 */
#include "scene/screens/ProgressLayout.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "scene/interface/PanelFit.h"
#include "screens/progress/ListLayout.h"
#include "screens/progress/ScreenTexts.h"
#include "services/ads/WatchAdButtonController.h"

namespace orrivex::scene::progress {

using namespace engine;
namespace ui = engine::ui; // the game's own orrivex::ui is named in full

namespace {
// The canvas's reference height the screens are laid out for.
constexpr float ReferenceHeight = 960.0f;
} // namespace

// The values are size, bold, alignment, colour and outline, in that order. A style is returned by
// value, so a caller can change one field of its copy without affecting other labels.
TextStyle Title() { return {28.0f, true, ui::TextAnchor::MiddleCenter, colors::Gold, true}; }
TextStyle Body(float size) { return {size, false, ui::TextAnchor::MiddleCenter, colors::Text, false}; }
// Same values as ButtonLabel; only the default sizes in the header differ (22 here, 20 there).
TextStyle Numbers(float size) { return {size, true, ui::TextAnchor::MiddleCenter, ui::colors::White, true}; }
TextStyle ButtonLabel(float size) { return {size, true, ui::TextAnchor::MiddleCenter, ui::colors::White, true}; }

ScreenFrame NewScreenFrame(Layout& l, const std::string& name, Vec4 insets, const std::string& titleTerm) {
    ui::RectTransform& rect = ui::RectTransform::Create(l.scene, name, &l.screens);
    GameObject& root = rect.gameObject();
    // Inactive before anything is added: a screen's enable step is its opening animation.
    root.SetActive(false);
    rect.Stretch();
    root.AddComponent<ui::CanvasGroup>();
    // Size and offset are zero because the Stretch call below sets the rectangle from the insets.
    ui::Image& panel = l.ui.Image(root, "Panel", anchor::Centre, {0, 0}, {0, 0}, "Panel", colors::Panel);
    ui::RectTransform::Of(panel.gameObject())->Stretch(insets);
    // A taller screen than the layout's 960 units leaves the panel its height, not an empty band.
    auto& fit = panel.gameObject().AddComponent<PanelFit>();
    fit.insets = insets;
    // Insets run left, bottom, right, top, so y and w are the vertical ones. With {14, 150, 14,
    // 170} the limit is 960 - 150 - 170 = 640 units.
    fit.maxHeight = ReferenceHeight - insets.y - insets.w;
    // An empty term gives a panel with no ribbon at all.
    if (!titleTerm.empty()) {
        ui::Image& ribbon =
            l.ui.Image(panel.gameObject(), "TitleBg", anchor::Top, {360, 56}, {0, 28}, "Ribbon", colors::Red);
        ribbon.raycastTarget = false;
        // The flat band between the folded ends is 292 wide: a longer title shrinks to it, on one line.
        ui::Label& title =
            TermLabel(l.ui, ribbon.gameObject(), "Title", titleTerm, Title(), anchor::Centre, {280, 50}, {0, 0});
        title.wrap = false;
    }
    return {root, panel.gameObject()};
}

screens::GameButton& CloseButton(Layout& l, ScreenFrame& frame, screens::BaseScreenController& screen) {
    screens::GameButton& close = l.ui.Button(frame.panel, "CloseButton", anchor::TopRight, {64, 64}, {12, 12},
                                             "ButtonRound", colors::Red, "X", ButtonLabel(28.0f));
    // Bind looks the controller up through a Ref at each click, so a click after the controller is
    // gone does nothing.
    Bind(close, screen, &screens::BaseScreenController::OnCloseButtonClicked);
    return close;
}

AdOffer NewAdOffer(UiFactory& f, GameObject& parent, const std::string& name, const std::string& claimName, Vec2 at,
                   Vec2 size, Vec2 offset, const std::string& claimSprite, ui::Color claimColor) {
    GameObject& container = f.Group(parent, name, at, size, offset).gameObject();
    screens::GameButton& watch =
        f.Button(container, "WatchAdButton", anchor::Centre, size, {0, 0}, "btnBlue", colors::Blue);
    f.Image(watch.gameObject(), "VideoIcon", anchor::Left, {44, 34}, {12, 0}, "Video").raycastTarget = false;
    // The 72 taken off the width is the icon's 12 offset and 44 width, an 8 gap and the 8 right
    // margin. On a 190-wide button the text gets 118, from 64 to 182.
    TermLabel(f, watch.gameObject(), "Text", "WatchAd", ButtonLabel(22.0f), anchor::Right, {size.x - 72, size.y - 16},
              {-8, 0});
    // Both buttons fill the same place, so one has to be hidden from the start or they would
    // overlap.
    watch.gameObject().SetActive(false);
    screens::GameButton& claim = f.Button(container, claimName, anchor::Centre, size, {0, 0}, claimSprite, claimColor);
    auto& pair = container.AddComponent<orrivex::services::WatchAdButtonController>();
    pair.WatchAdButton = &watch.gameObject();
    pair.ClaimButton = &claim.gameObject();
    return {container, claim};
}

ui::Label& TermLabel(UiFactory& f, GameObject& parent, const std::string& name, const std::string& term,
                     const TextStyle& style, Vec2 at, Vec2 size, Vec2 offset) {
    ui::Label& label = f.Label(parent, name, term, style, at, size, offset);
    label.bestFit = true;
    // A style smaller than 12 would put the minimum above the maximum. Smaller text, such as the
    // calendar's reward text, uses a plain label and sets its own range.
    label.minSize = 12.0f;
    label.maxSize = style.size;
    screens::SetTerm(label, term);
    return label;
}

ui::Image& Bar(UiFactory& f, GameObject& parent, const std::string& name, Vec2 at, Vec2 size, Vec2 offset,
               ui::Color fill) {
    ui::Image& track = f.Image(parent, name, at, size, offset, "BarTrack", colors::Track);
    // Four units less in each direction leaves a 2-unit rim of track around the fill: a 200 by 20
    // bar gets a 196 by 16 fill.
    ui::Image& bar = f.Image(track.gameObject(), "Fill", anchor::Centre, size - Vec2(4.0f), {0, 0}, "BarFill", fill);
    bar.type = ui::Image::Type::Filled;
    bar.fillMethod = ui::Image::FillMethod::Horizontal;
    bar.fillAmount = 0.0f;
    bar.raycastTarget = false;
    return bar;
}

// A scrolling window filling the panel below its title, with the content the rows go into.
GameObject& ScrollWindow(Layout& l, GameObject& panel, Vec4 insets, float rowHeight, int columns) {
    ui::Image& window = l.ui.Image(panel, "Scroll", anchor::Centre, {0, 0}, {0, 0}, "", {0, 0, 0, 0.18f});
    ui::RectTransform::Of(window.gameObject())->Stretch(insets);
    window.gameObject().AddComponent<ui::RectMask>();
    ui::RectTransform& content = l.ui.Group(window.gameObject(), "Content", anchor::Top, {0, 0});
    auto& list = window.gameObject().AddComponent<screens::ListLayout>();
    list.content = &content.gameObject();
    list.rowHeight = rowHeight;
    // Cells per row: the calendar passes 5, the weapon store 1.
    list.columns = columns;
    // The panel around the window grows with the rows, up to the screen.
    if (auto* fit = panel.GetComponentInParent<PanelFit>()) fit->lists.emplace_back(&list);
    return content.gameObject();
}

} // namespace orrivex::scene::progress
