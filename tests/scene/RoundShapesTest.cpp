// Round things stay round: every square element of the interface (round buttons, the avatar, the
// badges, the lucky wheel and its rim) covers a square of the screen on the main screen and on every
// screen, whatever the window's shape.
#include "GameSceneFixture.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTraversal.h"
#include "scene/debug/ScreenshotStage.h"
#include "screens/base/ScreenManager.h"

#include <cmath>

namespace orrivex::scene::test {

using namespace engine;

namespace {} // namespace

class RoundShapesTest : public GameSceneTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    // Square elements whose picture on screen is not square, as "name WxH".
    std::vector<std::string> Squashed() {
        std::vector<std::string> out;
        for (const ui::UiElement& e : ui::UiTraversal::Collect(rt.scene, rt.screen)) {
            const Vec2 own = e.rect->rect().size();
            if (own.x < 8.0f || std::abs(own.x - own.y) > 0.5f) continue;
            const ui::Rect onScreen = e.rect->WorldRect();
            if (std::abs(onScreen.width - onScreen.height) > 1.5f)
                out.push_back(e.graphic->gameObject().name + " " + std::to_string(int(onScreen.width)) + "x" +
                              std::to_string(int(onScreen.height)));
        }
        return out;
    }
};

TEST_P(RoundShapesTest, SquareElementsStaySquareOnEveryScreen) {
    const auto [width, height] = GetParam();
    Build(width, height);
    EXPECT_EQ(Squashed(), std::vector<std::string>{}) << "main screen";
    for (const char* name : AllScreens) {
        ASSERT_TRUE(scene::ScreenshotStage::OpenScreen(rt.scene, name)) << name;
        Seconds(0.8f);
        const auto* open = screens::ScreenManager::Instance->currentScreen.Get();
        ASSERT_NE(open, nullptr) << name;
        ASSERT_EQ(open->gameObject().name, name);
        EXPECT_EQ(Squashed(), std::vector<std::string>{}) << name;
        screens::ScreenManager::Instance->HideAllScreens();
        Frames(2);
    }
}

INSTANTIATE_TEST_SUITE_P(WindowShapes, RoundShapesTest,
                         ::testing::Values(std::pair{540, 960}, std::pair{1080, 2340}, std::pair{1280, 720}));

} // namespace orrivex::scene::test
