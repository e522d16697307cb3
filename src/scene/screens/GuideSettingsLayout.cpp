// The settings screen: sound and music switches, the language picker, the advertising test tool and
// the version.
#include "scene/screens/GuideLayout.h"

#include "engine/AppInfo.h"
#include "engine/i18n/Localize.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/Transform.h"
#include "screens/settings/SettingsScreenController.h"

namespace orrivex::scene::guide {

using namespace engine;
using screens::SettingsScreenController;

namespace {

// Distance from the top of one row to the top of the next. The visible row is 10 less, so rows are
// 74 high with a gap of 10.
constexpr float RowHeight = 84.0f;

// A row's icon and name on the left of the panel; returns the row.
GameObject& Row(Layout& l, GameObject& panel, const std::string& name, float y, const std::string& icon,
                const std::string& term) {
    // The offset y counts from the panel's top edge and is negative going down. The third row, for
    // example, sits at -64 - 2 * 84 = -232 and ends at -306.
    ui::RectTransform& row = l.ui.Group(panel, name, anchor::Top, {440, RowHeight - 10}, {0, y});
    // Added before the icon and the name, because later siblings draw over earlier ones.
    ui::Image& bg = l.ui.Image(row.gameObject(), "Bg", anchor::Centre, {440, RowHeight - 10}, {0, 0}, "PanelInner",
                               progress::colors::PanelInner);
    bg.raycastTarget = false;
    // An empty icon name leaves the picture out, but the name keeps its indent of 72, which is 14
    // + 48 for the icon and 10 of space. A caller without an icon has to move the name itself.
    if (!icon.empty())
        l.ui.Image(row.gameObject(), "Icon", anchor::Left, {48, 48}, {14, 0}, icon).raycastTarget = false;
    TextStyle style = progress::Body(22.0f);
    style.alignment = ui::TextAnchor::MiddleLeft;
    TermText(l.ui, row.gameObject(), "Name", term, style, anchor::Left, {180, 50}, {72, 0});
    return row.gameObject();
}

// A two-position switch: a track with a green fill and a round handle; a tap anywhere on it flips it.
// An invisible pad around the track makes the target as big as a thumb.
ui::Slider& Switch(Layout& l, GameObject& row, const std::string& name) {
    ui::Image& track = l.ui.Image(row, name, anchor::Right, {124, 52}, {-16, 0}, "PanelPill", progress::colors::Track);
    ui::Image& pad =
        l.ui.Image(track.gameObject(), "TouchPad", anchor::Centre, {140, 72}, {0, 0}, "", ui::colors::Clear);
    // The pad has no look of its own and exists to take touches, 8 beyond the track at the sides
    // and 10 above and below. The fill and the handle have theirs turned off.
    pad.raycastTarget = true;
    auto& slider = track.gameObject().AddComponent<ui::Slider>();
    slider.toggleOnTap = true;
    ui::RectTransform& fillArea = l.ui.Group(track.gameObject(), "FillArea", anchor::Centre, {0, 0});
    fillArea.Stretch({4, 4, 4, 4});
    ui::Image& fill =
        l.ui.Image(fillArea.gameObject(), "Fill", anchor::Centre, {0, 0}, {0, 0}, "PanelPill", progress::colors::Green);
    fill.raycastTarget = false;
    ui::RectTransform& handleArea = l.ui.Group(track.gameObject(), "HandleArea", anchor::Centre, {0, 0});
    // The inset of 24 keeps the knob inside the track: its centre travels from 24 to 100 of the
    // 124, and with half its width of 46 it stops 1 short of either end.
    handleArea.Stretch({24, 0, 24, 0});
    ui::Image& handle = l.ui.Image(handleArea.gameObject(), "Handle", anchor::Centre, {46, 46}, {0, 0}, "ButtonRound",
                                   ui::colors::White);
    handle.raycastTarget = false;
    slider.SetFillRect(ui::RectTransform::Of(fill.gameObject()));
    slider.SetHandleRect(ui::RectTransform::Of(handle.gameObject()));
    slider.SetRange(0.0f, 1.0f, true);
    // The handle's anchors span the area's height: 46 wide and 6 short of it makes a round knob.
    ui::RectTransform::Of(handle.gameObject())->SetSizeDelta({46, -6});
    return slider;
}

} // namespace

void BuildSettingsScreen(Layout& l) {
    progress::ScreenFrame frame = progress::NewScreenFrame(l, "SettingsScreen", {24, 190, 24, 210}, "SettingsTitle");
    FixPanelSize(frame, {492, 560});
    auto& settings = progress::AddScreen<SettingsScreenController>(frame);
    progress::CloseButton(l, frame, settings);
    GameObject& p = frame.panel;

    GameObject& sound = Row(l, p, "SoundRow", -64, "Sound", "SettingsSound");
    settings.SoundSlider = &Switch(l, sound, "SoundSlider");
    // The listener holds a Ref and tests it when called, so a change after the controller is gone
    // does nothing. The new value is dropped: ToggleSound gets no argument, and one notification
    // means one call.
    settings.SoundSlider->onValueChanged.AddListener([ref = Ref(&settings)](float) {
        if (auto* s = ref.Get()) s->ToggleSound();
    });
    GameObject& music = Row(l, p, "MusicRow", -64 - RowHeight, "Music", "SettingsMusic");
    settings.MusicSlider = &Switch(l, music, "MusicSlider");
    settings.MusicSlider->onValueChanged.AddListener([ref = Ref(&settings)](float) {
        if (auto* s = ref.Get()) s->ToggleMusic();
    });

    GameObject& language = Row(l, p, "LanguageRow", -64 - 2 * RowHeight, "", "SettingsLanguage");
    // No icon in this row: the name starts at the left edge.
    if (Transform* name = language.transform().Find("Name"))
        if (auto* rect = ui::RectTransform::Of(name->gameObject())) rect->SetAnchoredPosition({16, 0});
    // The picker's left edge is at 440 - 14 - 210 = 216 in the row. The name, moved to 16, ends at
    // 196; at its usual 72 it would reach 252 and run under the picker.
    ui::Image& picker = l.ui.Image(language, "LanguageDropdown", anchor::Right, {210, 58}, {-14, 0}, "PanelPill",
                                   progress::colors::PanelDim);
    auto& dropdown = picker.gameObject().AddComponent<ui::Dropdown>();
    // Starts without a sprite, since it becomes the dropdown's caption image below. Keeping the
    // aspect lets flags of different proportions fit the same 52 by 36 box.
    ui::Image& flag = l.ui.Image(picker.gameObject(), "Flag", anchor::Left, {52, 36}, {10, 0}, "");
    flag.raycastTarget = false;
    flag.preserveAspect = true;
    TextStyle caption = progress::Body(20.0f);
    caption.alignment = ui::TextAnchor::MiddleLeft;
    // A plain label with no term: the dropdown uses it as its caption, and a term would compete
    // for the same text.
    ui::Label& text = l.ui.Label(picker.gameObject(), "Label", "", caption, anchor::Left, {130, 50}, {70, 0});
    text.raycastTarget = false;
    dropdown.SetCaptionText(&text);
    dropdown.SetCaptionImage(&flag);
    dropdown.listSprite = l.ui.Sprite("Panel");
    dropdown.onValueChanged.AddListener([ref = Ref(&settings)](int) {
        if (auto* s = ref.Get()) s->OnLanguageValueChanged();
    });
    // No options are added here, so the list of languages has to be filled through this pointer.
    settings.LanguageDropdown = &dropdown;

    // This button and the version line are placed from the bottom edge, at 74 to 138 and 22 to 50.
    // The last row ends 254 above that edge in the 560 high panel.
    screens::GameButton& adTest =
        l.ui.Button(p, "AdTestButton", anchor::Bottom, {300, 64}, {0, 74}, "btnBrown", {0.55f, 0.40f, 0.28f, 1.0f});
    TermText(l.ui, adTest.gameObject(), "Text", "SettingsAdTest", progress::ButtonLabel(20.0f), anchor::Centre,
             {280, 52}, {0, 0});
    progress::Bind(adTest, settings, &SettingsScreenController::OnMediationTestButtonClicked);

    ui::Label& version =
        TermText(l.ui, p, "VersionText", "SettingsVersion", progress::Body(15.0f), anchor::Bottom, {300, 28}, {0, 22});
    const AppInfo* app = AppInfo::Instance;
    // The term's Num parameter is filled even when there is no AppInfo instance; the text then
    // shows 1.0.
    Localize::On(version).SetParameter("Num", app ? app->version : std::string("1.0"));
}

} // namespace orrivex::scene::guide
