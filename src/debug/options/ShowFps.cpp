/*
 * Gathers per-frame rates in Update and publishes their mean each time the interval runs out, both
 * to the label and through Fps. Until the first interval ends, or if Start finds no label, Fps
 * stays 0.
 */
#include "debug/options/ShowFps.h"

#include "engine/AppInfo.h"
#include "engine/GameObject.h"
#include "engine/GameTime.h"
#include "engine/Scene.h"

#include <cmath>

namespace orrivex::debug {

ShowFps::ShowFps() { Instance = this; }

ShowFps::~ShowFps() {
    if (Instance == this) Instance = nullptr;
}

void ShowFps::Awake() {
    const engine::AppInfo* app = engine::AppInfo::Instance;
    if (app && !app->development) {
        // Cleared at once, so that nobody reaches this object through Instance once its
        // destruction is requested.
        if (Instance == this) Instance = nullptr;
        scene().Destroy(gameObject());
    }
}

void ShowFps::Start() {
    label_ = GetComponent<engine::ui::Label>();
    if (!label_.Get()) {
        SetEnabled(false);
        return;
    }
    timeleft = updateInterval;
}

void ShowFps::Update() {
    const auto& time = *engine::GameTime::Instance;
    const float dt = time.unscaledDeltaTime > 0.0f ? time.unscaledDeltaTime : time.deltaTime;
    if (dt <= 0.0f) return;
    timeleft -= dt;
    // This averages rates, not times: at time scale 1, frames of 0.01 s and 0.03 s give (100 +
    // 33.3) / 2, shown as 67.
    accum += time.timeScale / dt;
    ++frames;
    if (timeleft > 0.0f) return;
    fps_ = std::nearbyint(accum / float(frames)); // the default rounding mode: halves to even
    if (engine::ui::Label* label = label_.Get()) {
        label->text = std::to_string(int(fps_)) + " FPS";
        // The engine's named colours: pure red, yellow (1, 0.92, 0.016) and green.
        static constexpr engine::ui::Color red{1, 0, 0, 1}, yellow{1, 0.92f, 0.016f, 1}, green{0, 1, 0, 1};
        label->color = fps_ < 10.0f ? red : fps_ < 30.0f ? yellow : green;
    }
    accum = 0.0f;
    frames = 0;
    timeleft = updateInterval;
}

} // namespace orrivex::debug
