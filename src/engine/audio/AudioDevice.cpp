#include "engine/audio/AudioDevice.h"

#include <cmath>

namespace orrivex::engine {

AudioDevice::AudioDevice() { Instance = this; }

AudioDevice::~AudioDevice() {
    if (Instance == this) Instance = nullptr;
}

void NullAudioDevice::Update(float dt) {
    if (dt <= 0.0f) return;
    // Whole frames only; the remainder waits for the next call so no time is lost.
    pendingFrames_ += double(dt) * mixer_.sampleRate();
    double whole = std::floor(pendingFrames_);
    pendingFrames_ -= whole;
    mixer_.Advance(int(whole));
}

} // namespace orrivex::engine
