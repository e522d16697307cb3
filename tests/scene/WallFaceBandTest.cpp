// The heads-up display's middle band stands on the castle wall's face as the camera shows it, and
// stays there as the window changes shape (the camera steps back and the canvas refits) and back;
// the camera stands where the framing puts it for each shape.
#include "GameSceneFixture.h"

#include "engine/Camera.h"
#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTraversal.h"
#include "scene/battlefield/CameraFraming.h"
#include "scene/interface/WallFaceLayout.h"

namespace orrivex::scene::test {

TEST_F(GameSceneTest, TheMiddleBandFollowsTheWallAsTheWindowChangesShape) {
    Build(540, 960);
    auto* band = rt.scene.FindObjectOfType<WallFaceLayout>();
    ASSERT_NE(band, nullptr);
    ASSERT_FALSE(band->entries.empty());
    const std::pair<int, int> shapes[] = {{540, 960}, {1280, 720}, {1080, 2340}, {800, 800}, {540, 960}};
    for (const auto& [width, height] : shapes) {
        rt.screen.width = width;
        rt.screen.height = height;
        for (int frame = 0; frame < 3; ++frame) {
            engine::ui::UiTraversal::Collect(rt.scene, rt.screen); // as a frame is drawn: the canvas refits
            Frames(1);
        }
        const engine::Camera* camera = engine::Camera::Main(rt.scene);
        const auto* own = engine::ui::RectTransform::Of(band->gameObject());
        ASSERT_TRUE(camera && own);
        const auto* framing = camera->GetComponent<CameraFraming>();
        ASSERT_NE(framing, nullptr);
        const float aspect = float(width) / float(height);
        const float clearTop = framing->ClearTop();
        EXPECT_NEAR(glm::distance(camera->transform().position(), framing->AimFor(aspect, clearTop)),
                    framing->DistanceFor(aspect, clearTop), 1e-3f)
            << width << "x" << height;
        const engine::Vec3 p = camera->WorldToScreenPoint(band->WallTop);
        const float top = own->ScreenToLocal(engine::Vec2(p.x, p.y)).y;
        for (const WallFaceLayout::Entry& e : band->entries) {
            const engine::ui::RectTransform* rect = e.element.Get();
            ASSERT_NE(rect, nullptr);
            EXPECT_NEAR(rect->anchoredPosition().y, top - e.below, 0.02f)
                << rect->gameObject().name << " at " << width << "x" << height;
        }
    }
}

} // namespace orrivex::scene::test
