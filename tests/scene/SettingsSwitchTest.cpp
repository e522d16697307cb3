// The sound and music switches flip at a tap anywhere on them, the knob included, through the real
// pointer path; each flip changes the stored switch.
#include "GameSceneFixture.h"

#include "engine/Preferences.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "screens/base/ScreenManager.h"
#include "screens/settings/SettingsScreenController.h"

namespace orrivex::scene::test {

using namespace engine;

TEST_F(GameSceneTest, ATapAnywhereOnASwitchFlipsIt) {
    Build();
    Tap(CentreOf(*Object("Canvas/MainScreen/SettingsButton")));
    Seconds(1.0f);
    auto* settings = rt.scene.FindObjectOfType<screens::SettingsScreenController>(true);
    ASSERT_NE(settings, nullptr);
    ASSERT_EQ(screens::ScreenManager::Instance->currentScreen.Get(), settings);
    struct Switch {
        engine::ui::Slider* slider;
        const char* key;
    };
    for (const Switch s : {Switch{settings->SoundSlider.Get(), screens::SettingsScreenController::SoundKey},
                           Switch{settings->MusicSlider.Get(), screens::SettingsScreenController::MusicKey}}) {
        ASSERT_NE(s.slider, nullptr) << s.key;
        const auto* track = engine::ui::RectTransform::Of(s.slider->gameObject());
        const engine::ui::Rect r = track->WorldRect();
        const Vec2 knob = s.slider->handleRect()->WorldRect().center();
        // The knob, the far half, the near half, just outside the track's drawn edge.
        for (const Vec2 at : {knob, Vec2(r.x + r.width * 0.2f, r.y + r.height * 0.5f),
                              Vec2(r.x + r.width * 0.8f, r.y + r.height * 0.5f), Vec2(r.x - 4.0f, r.y - 6.0f), knob}) {
            const float before = s.slider->value();
            const int stored = data.prefs().GetInt(s.key, -1);
            Tap(at);
            EXPECT_EQ(s.slider->value(), 1.0f - before) << s.key << " tapped at " << at.x << "," << at.y;
            EXPECT_EQ(data.prefs().GetInt(s.key, -1), 1 - stored) << s.key;
        }
    }
}

} // namespace orrivex::scene::test
