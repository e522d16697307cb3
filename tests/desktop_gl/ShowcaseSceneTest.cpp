// The showcase scene works as a person would use it, headless: the button counts its taps, the
// drop-down lists the languages and switches the localised text, the slider's value reaches the text's
// parameter, and quitting puts the player's language back.
#include "debug/showcase/ShowcaseController.h"
#include "debug/showcase/ShowcaseScene.h"

#include "engine/EngineFixture.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"

namespace orrivex::desktop::test {

using engine::GameObject;
using engine::LocalizationManager;
using engine::Vec2;
using engine::test::EngineTest;
namespace {

class ShowcaseSceneTest : public EngineTest {
protected:
    void SetUp() override {
        std::string error;
        if (!ui.LoadFonts(error)) GTEST_SKIP() << "no interface font: " << error;
        ASSERT_GE(languages.LoadFolder(std::filesystem::path(BRACKENLY_ASSETS_DIR) / "i18n", "English"), 2);
        ASSERT_TRUE(debug::BuildShowcaseScene(rt, error)) << error;
        Frames(2);
    }
    // A tap at the middle of an element, as a finger would give it.
    void Tap(const std::string& name) {
        GameObject* o = scene.Find(name);
        ASSERT_NE(o, nullptr) << name;
        const Vec2 at = engine::ui::RectTransform::Of(*o)->WorldRect().center();
        rt.input.PointerDown(at);
        Frame();
        rt.input.PointerUp(at);
        Frames(2);
    }
    std::string Text(const char* name) { return scene.Find(name)->GetComponent<engine::ui::Label>()->text; }

    engine::ui::UiSystem ui;
    LocalizationManager languages;
};

TEST_F(ShowcaseSceneTest, TheButtonCountsItsTaps) {
    auto* controller = scene.FindObjectOfType<debug::ShowcaseController>();
    ASSERT_NE(controller, nullptr);
    Tap("TapButton");
    Tap("TapButton");
    EXPECT_EQ(controller->clicks(), 2);
    EXPECT_EQ(Text("ClickCount"), "Clicks: 2");
}

TEST_F(ShowcaseSceneTest, TheLanguageDropDownSwitchesTheTextsUntilQuit) {
    EXPECT_EQ(Text("LevelText"), "You reached level 1!");
    scene.Find("LevelSlider")->GetComponent<engine::ui::Slider>()->SetValue(12);
    Frame();
    EXPECT_EQ(Text("LevelText"), "You reached level 12!");

    Tap("LanguageDropdown");
    auto* dropdown = scene.Find("LanguageDropdown")->GetComponent<engine::ui::Dropdown>();
    ASSERT_TRUE(dropdown->IsExpanded());
    int german = -1;
    for (size_t i = 0; i < dropdown->options().size(); ++i) {
        EXPECT_NE(dropdown->options()[i].image, nullptr) << "every language shows its flag";
        if (dropdown->options()[i].text == "German") german = int(i);
    }
    ASSERT_GE(german, 0);
    Tap("Item " + std::to_string(german) + ": German");
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(languages.CurrentLanguage(), "German");
    EXPECT_EQ(Text("LevelText"), "Du hast Stufe 12 erreicht!");
    EXPECT_EQ(Text("NativeLanguage"), "Deutsch");

    rt.Quit();
    EXPECT_EQ(languages.CurrentLanguage(), "English");
}

} // namespace
} // namespace orrivex::desktop::test
