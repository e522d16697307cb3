// The interface is laid out for 540 x 960 units; on every window shape the canvas keeps at least that
// much room, so nothing laid out for it (the screens' close buttons at the panel's corner) falls off
// a tall phone's edge or a wide window's top.
#include "GameSceneFixture.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTraversal.h"

namespace orrivex::scene::test {

class CanvasFitTest : public GameSceneTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(CanvasFitTest, TheCanvasHoldsTheWholeReferenceLayout) {
    const auto [width, height] = GetParam();
    Build(width, height);
    engine::GameObject* canvas = Object("Canvas");
    ASSERT_NE(canvas, nullptr);
    // As a frame is drawn: the walk fits each top canvas to the screen.
    engine::ui::UiTraversal::Collect(rt.scene, rt.screen);
    const engine::Vec2 size = engine::ui::RectTransform::Of(*canvas)->rect().size();
    EXPECT_GE(size.x, 540.0f - 0.01f) << size.x << "x" << size.y << " screen " << rt.screen.width << "x"
                                      << rt.screen.height;
    EXPECT_GE(size.y, 960.0f - 0.01f);
    EXPECT_TRUE(std::abs(size.x - 540.0f) < 0.01f || std::abs(size.y - 960.0f) < 0.01f) << "no bigger than it must be";
}

INSTANTIATE_TEST_SUITE_P(WindowShapes, CanvasFitTest,
                         ::testing::Values(std::pair{540, 960}, std::pair{1080, 2340}, std::pair{720, 1600},
                                           std::pair{1280, 720}, std::pair{800, 800}));

} // namespace orrivex::scene::test
