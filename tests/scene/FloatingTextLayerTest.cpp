// The floating numbers (damage, the player's taps, gold) rise from the road through the top of the
// screen: they are drawn over the wall's enemy panel but under the top bar, so the currencies and the
// level stay readable while a fight goes on.
#include "GameSceneFixture.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "scene/interface/MainInterface.h"

#include <string>

namespace orrivex::scene::test {

using namespace engine;

TEST_F(GameSceneTest, FloatingNumbersRiseUnderTheTopBar) {
    Build(540, 960);
    Frames(2);
    GameObject* hud = Object("Canvas/MainScreen");
    ASSERT_NE(hud, nullptr);
    // The draw order is the order of the children.
    auto order = [&](const std::string& name) {
        GameObject* element = Object("Canvas/MainScreen/" + name);
        return element ? element->transform().GetSiblingIndex() : -1;
    };
    const int panel = order("EnemyPanel");
    ASSERT_GE(panel, 0);
    for (const char* stream :
         {"FloatingGoldTextContainer", "FloatingPlayerTextContainer", "FloatingWeaponTextContainer"}) {
        const int at = order(stream);
        ASSERT_GE(at, 0) << stream;
        EXPECT_GT(at, panel) << stream << " is drawn under the enemy panel";
        for (const char* element : TopBarElements) {
            const int bar = order(element);
            ASSERT_GE(bar, 0) << element;
            EXPECT_GT(bar, at) << stream << " is drawn over " << element;
        }
    }
}

} // namespace orrivex::scene::test
