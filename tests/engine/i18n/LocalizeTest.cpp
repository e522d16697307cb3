/*
 * Checks that Localize keeps its label's text in step with its term, parameters and upper-case
 * flag, with the current language, and with its object becoming active. The fixture's manager
 * starts in English, and the components are never handed it: they work with whichever manager is
 * registered as LocalizationManager::Instance. The last test stays outside the fixture because it
 * needs that Instance to be null.
 */
#include "engine/EngineFixture.h"
#include "engine/i18n/I18nFixture.h"
#include "engine/i18n/Localize.h"
#include "engine/ui/Label.h"

#include <gtest/gtest.h>

namespace orrivex::engine::test {
using namespace engine;

class LocalizeTest : public engine::test::EngineTest {
protected:
    LocalizeTest() {
        AddTestLanguages(manager);
        manager.ChooseStartLanguage("English");
    }
    ui::Label& MakeLabel(const std::string& name) {
        GameObject& go = scene.CreateObject(name);
        return go.AddComponent<ui::Label>();
    }
    LocalizationManager manager;
};

TEST_F(LocalizeTest, WritesItsLabelAtOnceWithParametersAndCase) {
    ui::Label& label = MakeLabel("Level");
    Localize& loc = Localize::On(label);
    EXPECT_EQ(&Localize::On(label), &loc); // one per label
    loc.SetTerm("LevelNum");
    EXPECT_EQ(label.text, "Level {Num}");
    // Numbers and strings are both accepted but kept as text, so Parameter below returns "6".
    loc.SetParameter("Num", 5);
    EXPECT_EQ(label.text, "Level 5");
    loc.SetParameter("Num", "6");
    EXPECT_EQ(label.text, "Level 6");
    EXPECT_EQ(*loc.Parameter("Num"), "6");
    EXPECT_EQ(loc.Parameter("Seconds"), nullptr);
    loc.SetUpperCase(true);
    EXPECT_EQ(label.text, "LEVEL 6");
    // No term: the label keeps what was written into it directly.
    ui::Label& plain = MakeLabel("Plain");
    plain.text = "1.5K";
    Localize::On(plain).SetParameter("Num", 1);
    EXPECT_EQ(plain.text, "1.5K");
}

TEST_F(LocalizeTest, EveryLabelFollowsALanguageChangeAtOnceAndHiddenOnesWhenShownAgain) {
    ui::Label& a = MakeLabel("A");
    ui::Label& b = MakeLabel("B");
    ui::Label& hidden = MakeLabel("Hidden");
    Localize::On(a).SetTerm("NativeLanguage");
    Localize& lb = Localize::On(b);
    lb.SetTerm("LevelNum");
    lb.SetParameter("Num", 3);
    Localize::On(hidden).SetTerm("NativeLanguage");
    hidden.gameObject().SetActive(false);

    ASSERT_TRUE(manager.SetCurrentLanguage("German"));
    EXPECT_EQ(a.text, "Deutsch");
    EXPECT_EQ(b.text, "Stufe 3");
    EXPECT_EQ(hidden.text, "English");
    hidden.gameObject().SetActive(true);
    EXPECT_EQ(hidden.text, "Deutsch");

    // A destroyed label no longer listens.
    scene.Destroy(a.gameObject());
    // Runs a frame so that the destruction has taken effect before the language changes. A
    // listener left behind would write into a label that is gone.
    Frame();
    ASSERT_TRUE(manager.SetCurrentLanguage("en"));
    EXPECT_EQ(b.text, "Level 3");
}

TEST_F(LocalizeTest, ATermSetInTheSceneIsWrittenWhenTheObjectWakes) {
    GameObject& go = scene.CreateObject("Scene label");
    // The object is inactive while the fields are assigned directly, without SetTerm or
    // SetParameter, as for a component filled from scene data. Nothing prompts a write until
    // SetActive(true) wakes it.
    go.SetActive(false);
    ui::Label& label = go.AddComponent<ui::Label>();
    Localize& loc = go.AddComponent<Localize>();
    loc.term = "LevelNum";
    loc.parameters = {{"Num", "9"}};
    go.SetActive(true);
    EXPECT_EQ(label.text, "Level 9");
}

TEST(LocalizeWithoutManager, ShowsItsTerm) {
    // A manager left alive by an earlier test would translate the term and hide the case tested
    // here.
    ASSERT_EQ(LocalizationManager::Instance, nullptr);
    Runtime rt;
    GameObject& go = rt.scene.CreateObject("Label");
    ui::Label& label = go.AddComponent<ui::Label>();
    Localize& loc = Localize::On(label);
    loc.SetTerm("LevelNum");
    EXPECT_EQ(label.text, "LevelNum");
    EXPECT_EQ(loc.Text(), "LevelNum");
}

} // namespace orrivex::engine::test
