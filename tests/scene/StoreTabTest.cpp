// The treasury's tabs say which one is open: the open tab's title is dark on its bright face, the
// other's light on its dark face, whichever way the store was opened and after switching tabs.
#include "GameSceneFixture.h"

#include "engine/GameObject.h"
#include "engine/ui/Label.h"
#include "screens/base/TabButton.h"

#include <string>

namespace orrivex::scene::test {

using namespace engine;
using screens::TabButton;

namespace {

bool Same(ui::Color a, ui::Color b) {
    return std::abs(a.r - b.r) < 0.01f && std::abs(a.g - b.g) < 0.01f && std::abs(a.b - b.b) < 0.01f;
}

} // namespace

TEST_F(GameSceneTest, TheOpenStoreTabsTitleIsDark) {
    Build(540, 960);
    const std::string panel = "Canvas/Screens/CurrencyStoreScreen/Panel/";
    auto check = [&](const char* open, const char* closed, const std::string& when) {
        for (auto [name, on] : {std::pair{open, true}, std::pair{closed, false}}) {
            GameObject* tab = Object(panel + name);
            ASSERT_NE(tab, nullptr) << name;
            ASSERT_EQ(tab->GetComponent<TabButton>()->isOn(), on) << name << " " << when;
            auto* label = tab->GetComponentInChildren<ui::Label>();
            ASSERT_NE(label, nullptr) << name;
            EXPECT_TRUE(Same(label->color, on ? TabButton::SelectedColor : TabButton::InactiveColor))
                << name << "'s title has the wrong colour " << when;
        }
    };
    // The crystal "+" opens the store on its crystal tab.
    GameObject* plus = Object("Canvas/MainScreen/CurrencyStoreButton");
    ASSERT_NE(plus, nullptr);
    Tap(CentreOf(*plus));
    Seconds(1.0f);
    check("CrystalButton", "GoldButton", "opened by the crystal \"+\"");
    Tap(CentreOf(*Object(panel + "GoldButton")));
    Frames(2);
    check("GoldButton", "CrystalButton", "after tapping the gold tab");
    Tap(CentreOf(*Object(panel + "CrystalButton")));
    Frames(2);
    check("CrystalButton", "GoldButton", "after tapping the crystal tab");
}

} // namespace orrivex::scene::test
