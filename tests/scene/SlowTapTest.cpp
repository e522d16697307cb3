// A slow device (a phone browser at a few frames a second) hands the interface a press and the moves
// after it in one frame. The press belongs to the button where the finger went down, not to whatever
// lies under the frame's last move; a release off the pressed button is no click.
#include "GameSceneFixture.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "screens/base/ScreenManager.h"
#include "screens/settings/SettingsScreenController.h"

#include <ostream>
#include <string>
#include <vector>

namespace orrivex::scene::test {

using namespace engine;

enum Where { On, Off };

struct SlowTap {
    const char* name;
    std::vector<Where> pressFrame; // where the press went down, then the moves in its frame
    bool releasedInPressFrame;     // else released on the button a frame later
    bool opens;
};

void PrintTo(const SlowTap& c, std::ostream* os) { *os << c.name; }

class SlowTapTest : public GameSceneTest, public ::testing::WithParamInterface<SlowTap> {};

TEST_P(SlowTapTest, APressGoesWhereTheFingerWentDown) {
    const SlowTap& c = GetParam();
    Build();
    GameObject* button = Object("Canvas/MainScreen/SettingsButton");
    ASSERT_NE(button, nullptr);
    const ui::Rect r = ui::RectTransform::Of(*button)->WorldRect();
    const Vec2 on = r.center();
    const Vec2 off = on - Vec2(0.0f, r.height * 1.5f);
    for (const ui::RaycastResult& hit : ui::EventSystem::Instance->RaycastAll(off))
        ASSERT_NE(hit.gameObject, button) << "the point off the button is on it";
    const auto at = [&](Where w) { return w == On ? on : off; };

    rt.input.PointerMove(at(c.pressFrame.front()));
    rt.input.PointerDown(at(c.pressFrame.front()));
    for (size_t i = 1; i < c.pressFrame.size(); ++i) rt.input.PointerMove(at(c.pressFrame[i]));
    if (c.releasedInPressFrame) {
        rt.input.PointerUp(at(c.pressFrame.back()));
        Frames(1);
    } else {
        Frames(1);
        rt.input.PointerMove(on);
        rt.input.PointerUp(on);
        Frames(1);
    }
    Seconds(1.0f);
    auto* settings = rt.scene.FindObjectOfType<screens::SettingsScreenController>(true);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(screens::ScreenManager::Instance->currentScreen.Get() == settings, c.opens) << "the settings opened";
}

INSTANTIATE_TEST_SUITE_P(OneFrame, SlowTapTest,
                         ::testing::Values(SlowTap{"PressedOnMovedOffReleasedOnLater", {On, Off}, false, true},
                                           SlowTap{"PressedOffMovedOnReleasedOnLater", {Off, On}, false, false},
                                           SlowTap{"PressedOnMovedOffReleasedOffAtOnce", {On, Off}, true, false},
                                           SlowTap{"PressedOnOffAndBackReleasedAtOnce", {On, Off, On}, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace orrivex::scene::test
