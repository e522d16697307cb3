// The lucky wheel's pointer leaves the words of the slice it points at readable: whichever slice the
// wheel stops on, the pointer's tip stays above that slice's amount, at both window sizes.
#include "GameSceneFixture.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "scene/debug/ScreenshotStage.h"
#include "screens/base/ScreenManager.h"

#include <cmath>
#include <string>
#include <utility>

namespace orrivex::scene::test {

using namespace engine;

class WheelPointerTest : public GameSceneTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(WheelPointerTest, ThePointerCoversNoSlicesWords) {
    const auto [width, height] = GetParam();
    Build(width, height);
    ASSERT_TRUE(scene::ScreenshotStage::OpenScreen(rt.scene, "DailySpinScreen"));
    Seconds(1.0f);
    const std::string mode = "Canvas/Screens/DailySpinScreen/Panel/SpinModeContainer";
    GameObject* pointer = Object(mode + "/Pointer");
    GameObject* wheel = Object(mode + "/Spinner/Wheel");
    ASSERT_NE(pointer, nullptr);
    ASSERT_NE(wheel, nullptr);
    const ui::Rect tip = ui::RectTransform::Of(*pointer)->WorldRect();
    const Vec3 tilt = wheel->transform().localEulerAngles();
    int slices = 0;
    for (Transform* slice : wheel->transform().children()) {
        auto* label = slice->gameObject().GetComponentInChildren<ui::Label>();
        if (!label || label->text.empty()) continue;
        ++slices;
        // The wheel at rest with this slice upright under the pointer.
        const float turn = slice->localEulerAngles().z;
        wheel->transform().SetLocalEulerAngles(Vec3(tilt.x, tilt.y, -turn));
        Frames(1);
        const ui::Rect box = ui::RectTransform::Of(label->gameObject())->WorldRect();
        const float scale = box.width / ui::RectTransform::Of(label->gameObject())->rect().width;
        const ui::TextLayoutResult& laid = label->layout();
        // The words' lines, centred in their box, and the pointer over the same column.
        const float wordsTop = box.center().y + laid.size.y * scale * 0.5f;
        const float half = laid.size.x * scale * 0.5f;
        ASSERT_LT(std::abs(box.center().x - tip.center().x), 1.0f)
            << "\"" << label->text << "\" is not under the pointer";
        if (box.center().x + half > tip.x && box.center().x - half < tip.x + tip.width) {
            EXPECT_GE(tip.y, wordsTop - 0.5f) << "the pointer covers \"" << label->text << "\"";
        }
    }
    EXPECT_GE(slices, 4) << "too few slices with words";
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, WheelPointerTest, ::testing::Values(std::pair{540, 960}, std::pair{1080, 2340}));

} // namespace orrivex::scene::test
