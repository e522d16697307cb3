/*
 * Opens a float output through SDL and feeds it from the mixer. Open hands the constructor an
 * output that already exists; OpenLater hands it only the wanted options, and BeginOutput,
 * RunOpener and FinishOutput bring the output in afterwards. The opening thread writes only
 * pending_ and opened_, and Adopt copies the result into the members the main thread works with.
 * Update then acts by state_: nothing while waiting or opening, timekeeping alone when silent,
 * mixing and queueing when open.
 */
#include "desktop/SdlAudioDevice.h"

#include "engine/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace orrivex::desktop {

// Touches no member, so it can run on either thread. A failure leaves id at 0 with the reason in
// error; on success the audio subsystem stays initialised until the destructor quits it.
SdlAudioDevice::Output SdlAudioDevice::OpenOutput(const Options& options) {
    Output out;
    out.options = options;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        out.error = std::string("SDL audio could not start: ") + SDL_GetError();
        return out;
    }
    SDL_AudioSpec want{};
    want.freq = options.sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = Uint8(std::clamp(options.channels, 1, 8));
    want.samples = Uint16(std::clamp(options.bufferFrames, 64, 8192));
    want.callback = nullptr; // queue mode: the main thread pushes, SDL's thread only drains
    SDL_AudioSpec got{};
    // SDL may change the rate and the channel count but not the sample format, so the mixer's
    // floats can be queued as they are.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(
        nullptr, 0, &want, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (id == 0) {
        out.error = std::string("no audio output could be opened: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return out;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    out.id = id;
    out.options.sampleRate = got.freq;
    out.options.channels = got.channels;
    out.driver = driver ? driver : "?";
    return out;
}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(const Options& options, std::string& error) {
    Output output = OpenOutput(options);
    if (output.id == 0) {
        error = output.error;
        return nullptr;
    }
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(output, State::Open));
}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::OpenLater(const Options& options) {
    Output wanted;
    wanted.options = options;
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(wanted, State::Waiting));
}

SdlAudioDevice::SdlAudioDevice(const Output& output, State state)
    : options_(output.options), bytesPerFrame_(int(sizeof(float)) * output.options.channels), state_(state) {
    // Gives the mixer the wanted format before any output exists; Adopt configures it again with
    // the format actually obtained.
    mixer_.Configure(options_.sampleRate, options_.channels);
    if (state == State::Open) Adopt(output);
}

SdlAudioDevice::~SdlAudioDevice() {
    // Joins the opener first, since it writes into this object; an output it has just opened is
    // adopted here and closed below.
    FinishOutput();
    if (id_ == 0) return;
    SDL_CloseAudioDevice(id_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Adopt(const Output& output) {
    if (output.id == 0) {
        state_ = State::Silent;
        engine::Log::Warning("No sound output ({}); the game plays silently", output.error);
        return;
    }
    id_ = output.id;
    options_ = output.options;
    driver_ = output.driver;
    bytesPerFrame_ = int(sizeof(float)) * options_.channels;
    mixer_.Configure(options_.sampleRate, options_.channels);
    state_ = State::Open;
    engine::Log::Info("Sound output: {} at {} Hz, {} channels", driver_, options_.sampleRate, options_.channels);
    // SDL opens a device paused, so it has to be started, unless the game was paused in the
    // meantime.
    if (!mixer_.paused) SDL_PauseAudioDevice(id_, 0);
}

int SdlAudioDevice::RunOpener(void* device) {
    auto* self = static_cast<SdlAudioDevice*>(device);
    self->pending_ = OpenOutput(self->options_);
    // The release store comes after pending_ is written, so a thread that reads true with acquire
    // also sees the whole result.
    self->opened_.store(true, std::memory_order_release);
    return 0;
}

void SdlAudioDevice::BeginOutput() {
    if (state_ != State::Waiting) return;
    state_ = State::Opening;
    opener_ = SDL_CreateThread(&SdlAudioDevice::RunOpener, "sound output", this);
    if (!opener_) RunOpener(this); // no thread to be had: open it here
}

void SdlAudioDevice::FinishOutput() {
    if (state_ == State::Waiting) {
        // Never begun: the output is not opened at all.
        state_ = State::Silent;
        return;
    }
    if (state_ != State::Opening) return;
    // Waits for an opener that is still running, so calling this early blocks until the output is
    // known.
    if (opener_) SDL_WaitThread(opener_, nullptr);
    opener_ = nullptr;
    Adopt(pending_);
}

// Two float channels make 8 bytes a frame, so 15360 queued bytes are 1920 frames.
int SdlAudioDevice::QueuedFrames() const { return id_ ? int(SDL_GetQueuedAudioSize(id_)) / bytesPerFrame_ : 0; }

void SdlAudioDevice::SetPaused(bool paused) {
    AudioDevice::SetPaused(paused);
    if (id_ == 0) return;
    SDL_PauseAudioDevice(id_, paused ? 1 : 0);
    if (!paused) {
        // What was queued before the pause is stale by now.
        SDL_ClearQueuedAudio(id_);
        lastQueued_ = 0;
        resync_ = true;
    }
}

void SdlAudioDevice::Update(float dt) {
    if (state_ == State::Opening && opened_.load(std::memory_order_acquire)) FinishOutput();
    // Until the output is known, every voice waits where it is.
    if (state_ == State::Waiting || state_ == State::Opening) return;
    // Written as a negation so that a NaN dt is turned away along with negative ones.
    if (mixer_.paused || !(dt >= 0.0f)) return;
    if (state_ == State::Silent) {
        // No output: keep time as NullAudioDevice does, whole frames only.
        silentFrames_ += double(dt) * mixer_.sampleRate();
        const double whole = std::floor(silentFrames_);
        silentFrames_ -= whole;
        mixer_.Advance(int(whole));
        return;
    }
    const int rate = mixer_.sampleRate();
    const int queued = QueuedFrames();
    const int frameBudget = int(std::lround(double(std::min(dt, options_.maxLatency)) * rate));

    // A dry queue means the output played silence for part of this frame. Move the voices on by that
    // much so that a sound does not end later than the game expects it to.
    if (queued == 0 && !resync_) {
        // The queue held lastQueued_ frames after the last update, so only the rest of this frame
        // was silent: at 48000 Hz, 1920 queued frames and a dt of 0.1 s give 4800 - 1920 = 2880
        // missed.
        const int heard = lastQueued_;
        const int missed = frameBudget - heard;
        if (missed > 0) {
            mixer_.Advance(missed);
            skippedFrames_ += missed;
        }
    }
    // Set at the start and after a pause, when an empty queue is expected and must not count as
    // missed sound.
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

std::unique_ptr<engine::AudioDevice> OpenSdlAudioDeviceLater() { return SdlAudioDevice::OpenLater({}); }

} // namespace orrivex::desktop
