#include "desktop/SdlAudioDevice.h"

#include "engine/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace orrivex::desktop {

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(const Options& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("SDL audio could not start: ") + SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = options.sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = Uint8(std::clamp(options.channels, 1, 8));
    want.samples = Uint16(std::clamp(options.bufferFrames, 64, 8192));
    want.callback = nullptr; // queue mode: the main thread pushes, SDL's thread only drains
    SDL_AudioSpec got{};
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(
        nullptr, 0, &want, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (id == 0) {
        error = std::string("no audio output could be opened: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    Options actual = options;
    actual.sampleRate = got.freq;
    actual.channels = got.channels;
    auto device = std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(id, actual, driver ? driver : "?"));
    engine::Log::Info("Sound output: {} at {} Hz, {} channels", device->driver_, got.freq, int(got.channels));
    SDL_PauseAudioDevice(id, 0);
    return device;
}

SdlAudioDevice::SdlAudioDevice(uint32_t id, const Options& options, std::string driver)
    : id_(id), options_(options), driver_(std::move(driver)), bytesPerFrame_(int(sizeof(float)) * options.channels) {
    mixer_.Configure(options.sampleRate, options.channels);
}

SdlAudioDevice::~SdlAudioDevice() {
    SDL_CloseAudioDevice(id_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudioDevice::QueuedFrames() const { return int(SDL_GetQueuedAudioSize(id_)) / bytesPerFrame_; }

void SdlAudioDevice::SetPaused(bool paused) {
    AudioDevice::SetPaused(paused);
    SDL_PauseAudioDevice(id_, paused ? 1 : 0);
    if (!paused) {
        // What was queued before the pause is stale by now.
        SDL_ClearQueuedAudio(id_);
        lastQueued_ = 0;
        resync_ = true;
    }
}

void SdlAudioDevice::Update(float dt) {
    if (mixer_.paused || !(dt >= 0.0f)) return;
    const int rate = mixer_.sampleRate();
    const int queued = QueuedFrames();
    const int frameBudget = int(std::lround(double(std::min(dt, options_.maxLatency)) * rate));

    // A dry queue means the output played silence for part of this frame. Move the voices on by that
    // much so that a sound does not end later than the game expects it to.
    if (queued == 0 && !resync_) {
        const int heard = lastQueued_;
        const int missed = frameBudget - heard;
        if (missed > 0) {
            mixer_.Advance(missed);
            skippedFrames_ += missed;
        }
    }
    resync_ = false;

    // Keep a few frames' worth ahead: enough to ride out an uneven frame, little enough to stay snappy.
    const double ahead = std::clamp(3.0 * double(dt), double(options_.minLatency), double(options_.maxLatency));
    const int target = int(std::lround(ahead * rate));
    const int need = target - queued;
    if (need > 0) {
        buffer_.resize(size_t(need) * size_t(mixer_.channels()));
        mixer_.Mix(buffer_.data(), need);
        if (SDL_QueueAudio(id_, buffer_.data(), Uint32(size_t(need) * size_t(bytesPerFrame_))) != 0) {
            engine::Log::Warning("Sound output dropped a buffer: {}", SDL_GetError());
        }
    }
    lastQueued_ = queued + std::max(need, 0);
}

std::unique_ptr<engine::AudioDevice> OpenSdlAudioDevice(std::string& error) {
    if (auto device = SdlAudioDevice::Open(SdlAudioDevice::Options{}, error)) return device;
    engine::Log::Warning("No sound output ({}); the game plays silently", error);
    return std::make_unique<engine::NullAudioDevice>();
}

} // namespace orrivex::desktop
