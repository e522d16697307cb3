// The desktop's sound output: an SDL2 audio device in queue mode. Once a frame, on the main thread,
// Update tops the device's queue up to a little more than a frame's worth of mixed sound, so the
// mixer is only ever touched by the main thread and SDL's audio thread only drains finished
// buffers. When a long frame lets the queue run dry, the sound that could not be heard is skipped
// rather than played late, so effects stay in step with the game.
#pragma once

#include "engine/audio/AudioDevice.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace orrivex::desktop {

class SdlAudioDevice : public engine::AudioDevice {
public:
    struct Options {
        int sampleRate = 48000;
        int channels = 2;
        int bufferFrames = 1024;  // SDL's own hardware buffer
        float minLatency = 0.04f; // seconds queued ahead at the least
        float maxLatency = 0.25f; // and at the most, however long the frames
    };

    // Null with the reason in `error` when no output can be opened.
    static std::unique_ptr<SdlAudioDevice> Open(const Options& options, std::string& error);
    ~SdlAudioDevice() override;

    void Update(float dt) override;
    void SetPaused(bool paused) override;
    bool Audible() const override { return true; }

    // Frames waiting in SDL's queue.
    int QueuedFrames() const;
    // Frames of sound skipped because the queue had run dry.
    int64_t SkippedFrames() const { return skippedFrames_; }
    const std::string& DriverName() const { return driver_; }

private:
    SdlAudioDevice(uint32_t id, const Options& options, std::string driver);

    uint32_t id_;
    Options options_;
    std::string driver_;
    int bytesPerFrame_;
    int lastQueued_ = 0;
    bool resync_ = true;
    int64_t skippedFrames_ = 0;
    std::vector<float> buffer_;
};

// The window front end's sound output. Never null: without a usable output (no sound card, no sound
// server) it logs a warning, puts the reason in `error` and returns a NullAudioDevice, which keeps
// the game's sounds timed but silent.
std::unique_ptr<engine::AudioDevice> OpenSdlAudioDevice(std::string& error);

} // namespace orrivex::desktop
