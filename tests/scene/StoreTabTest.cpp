// The treasury reads at a glance: the open tab's title is dark on its bright face, the other's light on
// its dark face, whichever way the store was opened and after switching tabs; and each pack's amount
// stands under its picture, not on it.
#include "GameSceneFixture.h"

#include "engine/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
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

TEST_F(GameSceneTest, TheTreasurysAmountsStandUnderTheirPictures) {
    Build(540, 960);
    GameObject* plus = Object("Canvas/MainScreen/CurrencyStoreButton");
    ASSERT_NE(plus, nullptr);
    Tap(CentreOf(*plus));
    Seconds(1.0f);
    GameObject* store = Object("Canvas/Screens/CurrencyStoreScreen");
    ASSERT_NE(store, nullptr);
    int packs = 0;
    for (auto* label : store->GetComponentsInChildren<ui::Label>()) {
        if (label->gameObject().name != "AmountText") continue;
        Transform* card = label->transform().parent();
        Transform* visual = card ? card->Find("Visual") : nullptr;
        ASSERT_NE(visual, nullptr);
        ++packs;
        const ui::Rect picture = ui::RectTransform::Of(visual->gameObject())->WorldRect();
        const ui::Rect box = ui::RectTransform::Of(label->gameObject())->WorldRect();
        const float scale = box.height / ui::RectTransform::Of(label->gameObject())->rect().height;
        // The line's top, the text centred in its box (y grows upwards).
        const float top = box.center().y + label->layout().size.y * scale * 0.5f;
        EXPECT_LE(top, picture.y + 0.5f) << "\"" << label->text << "\" runs into its pack's picture";
    }
    EXPECT_GE(packs, 1);
}

} // namespace orrivex::scene::test
