/*
 * Drives the settings screen through its own widgets and checks what reaches the preference store
 * and the localization. The fixture owns both, hooks two sliders and a dropdown to the
 * controller's handlers, and hands the same widgets to the controller as fields. A tap thus runs
 * from widget to listener to controller, and the tests read the result from the store, the current
 * language or a localized label. The languages must be registered before the start language is
 * chosen, and the screen must exist before the widgets, which are created as its children.
 */
#include "GuideFixture.h"

#include "engine/Preferences.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/i18n/Localize.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "screens/settings/SettingsScreenController.h"

namespace orrivex::screens::test {
namespace {

using namespace engine;
using screens::SettingsScreenController;

// The own name is what the picker is expected to list, while the title is the text a label with
// the term SettingsTitle should show. Keeping the English name and the own name apart (German,
// Deutsch) lets a test tell which of them was used.
LanguageData Language(std::string name, std::string code, int order, std::string own, std::string title) {
    LanguageData l;
    l.name = std::move(name);
    l.code = std::move(code);
    l.order = order;
    l.terms = {{"NativeLanguage", std::move(own)}, {"SettingsTitle", std::move(title)}};
    return l;
}

class SettingsScreenTest : public GuideTest {
protected:
    SettingsScreenTest() {
        // The singleton points at a member of this fixture, so it is set before the screen is
        // created and taken back in the destructor.
        Preferences::Instance = &prefs;
        localization.AddLanguage(Language("English", "en", 0, "English", "Settings"));
        localization.AddLanguage(Language("German", "de", 1, "Deutsch", "Einstellungen"));
        // Runs once both languages are known. The tests rely on English, order 0, being current
        // afterwards.
        localization.ChooseStartLanguage();
        settings = &AddScreen<SettingsScreenController>("SettingsScreen");
        sound = &AddSwitch("SoundSlider", 0.7f);
        music = &AddSwitch("MusicSlider", 0.55f);
        // The listener drops the slider's value and asks for a toggle, so the controller flips the
        // stored number instead of copying the switch position. Store and switch agree only while
        // both start out equal.
        sound->onValueChanged.AddListener([this](float) { settings->ToggleSound(); });
        music->onValueChanged.AddListener([this](float) { settings->ToggleMusic(); });
        auto& pickerRect = ui::RectTransform::Create(rt.scene, "LanguageDropdown", &settings->gameObject());
        pickerRect.Place({0.5f, 0.4f}, {300, 60});
        pickerRect.gameObject().AddComponent<ui::Image>();
        picker = &pickerRect.gameObject().AddComponent<ui::Dropdown>();
        picker->SetCaptionText(&AddLabel(pickerRect.gameObject(), "Label"));
        picker->onValueChanged.AddListener([this](int) { settings->OnLanguageValueChanged(); });
        // The listeners above carry changes from widget to controller; these fields are the way
        // back, through which the controller sets the widgets from the stored values.
        settings->SoundSlider = sound;
        settings->MusicSlider = music;
        settings->LanguageDropdown = picker;
        title = &AddLabel(*canvas, "Title");
        // The label hangs on the canvas and not under the settings screen, so it shows whether a
        // language change also reaches text elsewhere.
        Localize::On(*title).SetTerm("SettingsTitle");
        Frame();
    }

    // Runs before the prefs member is destroyed, so the singleton does not dangle. The check
    // leaves an instance alone that somebody else has installed in the meantime.
    ~SettingsScreenTest() override {
        if (Preferences::Instance == &prefs) Preferences::Instance = nullptr;
    }

    // Needs the settings pointer to be set already, because the switch becomes a child of that
    // screen. The parameter y is the vertical anchor, a fraction of the parent's height.
    ui::Slider& AddSwitch(const std::string& name, float y) {
        auto& rect = ui::RectTransform::Create(rt.scene, name, &settings->gameObject());
        rect.Place({0.5f, y}, {120, 50});
        rect.gameObject().AddComponent<ui::Image>();
        auto& slider = rect.gameObject().AddComponent<ui::Slider>();
        slider.SetRange(0, 1, true);
        return slider;
    }
    // Opens through the static click handler, as a button would, then waits out the opening so
    // that taps land on a screen at rest.
    void Open() {
        SettingsScreenController::OnSettingsButtonClicked();
        WaitOpen();
    }
    // Presses the right or left end of a switch.
    void PressSwitch(ui::Slider& slider, bool on) {
        // Taps 4 units inside the edge, to be within the slider and still close to its end. A
        // switch reaching from x = 210 to 330 is tapped at 326 for on and at 214 for off, at half
        // its height.
        const auto r = ui::RectTransform::Of(slider.gameObject())->WorldRect();
        Tap(Vec2(on ? r.x + r.width - 4 : r.x + 4, r.y + r.height * 0.5f));
    }

    Preferences prefs;
    LocalizationManager localization;
    SettingsScreenController* settings = nullptr;
    ui::Slider* sound = nullptr;
    ui::Slider* music = nullptr;
    ui::Dropdown* picker = nullptr;
    ui::Label* title = nullptr;
};

// Calls Start again for each pair on the same sliders, so the handles really move between rounds.
// From the first pair to the second the sound slider goes from 1 to 0; if that raised
// onValueChanged, the listener would toggle the stored 0 back to 1 and the store check would fail.
TEST_F(SettingsScreenTest, OpeningShowsTheStoredSwitchesAndChangesNothingInTheStore) {
    for (auto [soundOn, musicOn] : {std::pair{1, 1}, std::pair{0, 1}, std::pair{1, 0}, std::pair{0, 0}}) {
        prefs.SetInt("sound_enabled", soundOn);
        prefs.SetInt("music_enabled", musicOn);
        settings->Start();
        EXPECT_EQ(sound->value(), float(soundOn));
        EXPECT_EQ(music->value(), float(musicOn));
        EXPECT_EQ(prefs.GetInt("sound_enabled"), soundOn);
        EXPECT_EQ(prefs.GetInt("music_enabled"), musicOn);
    }
}

TEST_F(SettingsScreenTest, EveryChangeOfASwitchFlipsTheStoredValue) {
    prefs.SetInt("sound_enabled", 1);
    prefs.SetInt("music_enabled", 1);
    Open();
    // Both stored values are 1, so the switches open in the on position and a press on the left
    // end is a real change. A press on the end where the handle already stands would change no
    // value.
    PressSwitch(*sound, false);
    EXPECT_EQ(prefs.GetInt("sound_enabled"), 0);
    PressSwitch(*sound, true);
    EXPECT_EQ(prefs.GetInt("sound_enabled"), 1);
    PressSwitch(*music, false);
    EXPECT_EQ(prefs.GetInt("music_enabled"), 0);
    EXPECT_EQ(prefs.GetInt("sound_enabled"), 1);
    // Out of step with the store (set elsewhere), a change still flips it.
    prefs.SetInt("music_enabled", 1);
    // The switch stands at 0 from the press before while the store was set to 1. Moving the switch
    // to 1 toggles the store from 1 to 0, which leaves the two opposed.
    PressSwitch(*music, true);
    EXPECT_EQ(prefs.GetInt("music_enabled"), 0);
}

TEST_F(SettingsScreenTest, ThePickerListsLanguagesByTheirOwnNameAndSwitchesEveryTextAtOnce) {
    Open();
    // An ASSERT, because the next lines index into the options and must not run on a shorter list.
    ASSERT_EQ(picker->options().size(), 2u);
    EXPECT_EQ(picker->options()[0].text, "English");
    EXPECT_EQ(picker->options()[1].text, "Deutsch");
    EXPECT_EQ(picker->value(), 0);
    EXPECT_EQ(title->text, "Settings");

    Tap(picker->gameObject());
    ASSERT_TRUE(picker->IsExpanded());
    GameObject* list = picker->list();
    ASSERT_NE(list, nullptr);
    // A row is found by its object name, made of the option's index and its caption. The search
    // starts at the open list, which is fetched after the tap has expanded the picker.
    GameObject* german = FindDeep(*list, "Item 1: Deutsch");
    ASSERT_NE(german, nullptr);
    Tap(*german);
    // The picker shows Deutsch, but the language is identified by its name, German, so the choice
    // has to be mapped back from the row to the language.
    EXPECT_EQ(localization.CurrentLanguage(), "German");
    EXPECT_EQ(settings->Language, "German");
    EXPECT_EQ(title->text, "Einstellungen");
}

TEST_F(SettingsScreenTest, TheScreenPicksTheCurrentLanguageWhenItOpens) {
    // Set by code, while CurrentLanguage answers with the name. The picker should open at index 1,
    // and moving it there must not switch the language to something else, hence the second check.
    localization.SetCurrentLanguage("de");
    Open();
    EXPECT_EQ(picker->value(), 1);
    EXPECT_EQ(localization.CurrentLanguage(), "German");
}

} // namespace
} // namespace orrivex::screens::test
