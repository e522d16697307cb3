// The page's sound output: the browser's Web Audio. Once a frame, on the main thread, Update mixes a
// little more than a frame's worth of sound and schedules it as one buffer right after the last one,
// so the mixer is only ever touched by the main thread. Browsers keep sound off until the player
// first touches the page: until then (and whenever the output is not running) the mixer's voices
// move on in silence, as with no sound output, so a sound started before the touch ends on time.
#pragma once

#include "engine/audio/AudioDevice.h"

#include <cstdint>
#include <vector>

namespace orrivex::web {

class WebAudioDevice : public engine::AudioDevice {
public:
    struct Options {
        float minLatency = 0.05f; // seconds scheduled ahead at the least
        float maxLatency = 0.25f; // and at the most, however long the frames
    };

    WebAudioDevice();
    explicit WebAudioDevice(Options options);

    void Update(float dt) override;
    void SetPaused(bool paused) override;
    bool Audible() const override;

    // Frames of sound that went by unheard (before the first touch, or while the output stalled).
    int64_t SilentFrames() const { return silentFrames_; }

private:
    void KeepTime(float dt);

    Options options_;
    double pendingFrames_ = 0.0;
    int64_t silentFrames_ = 0;
    int lastQueued_ = 0;
    bool scheduled_ = false;
    std::vector<float> buffer_;
};

} // namespace orrivex::web
