// Development builds: sets the stage for a screenshot from the build settings, so that a script can
// picture every screen with the real program. {"screenshot": {"screen": "SettingsScreen", "at": 1.0,
// "giftChest": true}} opens the screen of that object name (a child of the screen manager) after `at`
// game-seconds, opened the way the game opens it, and sends a gift chest across the sky.
#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

#include <string>

namespace orrivex::engine {
class Scene;
class Settings;
} // namespace orrivex::engine

namespace orrivex::scene {

class ScreenshotStage : public engine::Component {
public:
    std::string screen;
    float at = 1.0f;
    bool giftChest = false;

    void Start() override;

    // Opens the screen on the object of that name; false when the scene has none.
    static bool OpenScreen(engine::Scene& scene, const std::string& name);

private:
    engine::Routine Stage();
};

// Adds the stage when the settings ask for one (development builds only).
void AddScreenshotStage(engine::Scene& scene, const engine::Settings& settings);

} // namespace orrivex::scene
