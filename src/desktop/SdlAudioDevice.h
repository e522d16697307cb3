// The desktop's sound output: an SDL2 audio device in queue mode. Once a frame, on the main thread,
// Update tops the device's queue up to a little more than a frame's worth of mixed sound, so the
// mixer is only ever touched by the main thread and SDL's audio thread only drains finished
// buffers. When a long frame lets the queue run dry, the sound that could not be heard is skipped
// rather than played late, so effects stay in step with the game.
//
// Finding and opening the output (a sound server, a card) takes a while; OpenSdlAudioDeviceLater makes
// the device at once, so that the scene's sources can join its mixer as they are made, and opens the
// output on a thread of its own once BeginOutput is called (after the window is up, as SDL wants no
// other of its subsystems started at the same time). Until the output is ready nothing is mixed and
// no voice advances, so the sounds of the start play from their beginning once it is.
#pragma once

#include "engine/audio/AudioDevice.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Thread;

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
    // The device now, its output opened on a thread from BeginOutput on. Without a usable output it
    // logs a warning once that is known and then keeps time silently, as NullAudioDevice does.
    static std::unique_ptr<SdlAudioDevice> OpenLater(const Options& options);
    ~SdlAudioDevice() override;

    void Update(float dt) override;
    void SetPaused(bool paused) override;
    bool Audible() const override { return state_ == State::Open; }
    void BeginOutput() override;
    void FinishOutput() override;
    bool OpeningOutput() const override { return state_ == State::Opening && !opened_.load(std::memory_order_acquire); }

    // Frames waiting in SDL's queue.
    int QueuedFrames() const;
    // Frames of sound skipped because the queue had run dry.
    int64_t SkippedFrames() const { return skippedFrames_; }
    const std::string& DriverName() const { return driver_; }

private:
    // What opening the output found: the device (0 when none) and its format, or why there is none.
    struct Output {
        uint32_t id = 0;
        Options options;
        std::string driver;
        std::string error;
    };
    static Output OpenOutput(const Options& options);
    static int RunOpener(void* device);

    enum class State { Waiting, Opening, Open, Silent };
    SdlAudioDevice(const Output& output, State state);
    // Takes the opened output (or its absence) over on the main thread.
    void Adopt(const Output& output);

    uint32_t id_ = 0;
    Options options_;
    std::string driver_;
    int bytesPerFrame_;
    State state_;
    // An SDL thread, so that SDL frees what it keeps for the thread (its error text) when it ends.
    SDL_Thread* opener_ = nullptr;
    std::atomic<bool> opened_{false}; // the opener has finished and written pending_
    Output pending_;
    double silentFrames_ = 0.0;
    int lastQueued_ = 0;
    bool resync_ = true;
    int64_t skippedFrames_ = 0;
    std::vector<float> buffer_;
};

// The window front end's sound output. Never null: without a usable output (no sound card, no sound
// server) it logs a warning, puts the reason in `error` and returns a NullAudioDevice, which keeps
// the game's sounds timed but silent.
std::unique_ptr<engine::AudioDevice> OpenSdlAudioDevice(std::string& error);
// The same, with the output opened on a thread from BeginOutput on (see SdlAudioDevice::OpenLater).
std::unique_ptr<engine::AudioDevice> OpenSdlAudioDeviceLater();

} // namespace orrivex::desktop
