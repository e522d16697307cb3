// The frame-rate label of development builds: averages the frame rate over half a second and shows it
// as "NN FPS" in red below 10, yellow below 30 and green above. The game controller reads Fps to lower
// the resolution on slow machines.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Label.h"

namespace orrivex::debug {

class ShowFps : public engine::Component {
public:
    static inline ShowFps* Instance = nullptr;

    ShowFps();
    ~ShowFps() override;

    float updateInterval = 0.5f;
    float accum = 0.0f;
    int frames = 0;
    float timeleft = 0.0f;

    float Fps() const { return fps_; }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    float fps_ = 0.0f;
    engine::Ref<engine::ui::Label> label_;
};

} // namespace orrivex::debug
