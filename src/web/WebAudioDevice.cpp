#include "web/WebAudioDevice.h"

#include "engine/Log.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

namespace orrivex::web {
namespace {

// The page makes the context at its start (suspended) and resumes it at the first touch.
// The page's JavaScript, as written.
// clang-format off
EM_JS(int, brackenly_audio_rate, (), {
    var a = Module.brackenlyAudio;
    return a && a.context ? a.context.sampleRate : 0;
});

EM_JS(int, brackenly_audio_running, (), {
    var a = Module.brackenlyAudio;
    return a && a.context && a.context.state === "running" && !a.paused ? 1 : 0;
});

// Seconds of sound scheduled and not yet played.
EM_JS(double, brackenly_audio_ahead, (), {
    var a = Module.brackenlyAudio;
    return Math.max(0, a.next - a.context.currentTime);
});

// Plays `frames` interleaved frames from the heap right after what is already scheduled (or now, when
// the schedule has run dry).
EM_JS(void, brackenly_audio_queue, (const float* samples, int frames, int channels), {
    var a = Module.brackenlyAudio;
    var ctx = a.context;
    var buffer = ctx.createBuffer(channels, frames, ctx.sampleRate);
    var base = samples >> 2;
    for (var c = 0; c < channels; ++c) {
        var out = buffer.getChannelData(c);
        for (var i = 0; i < frames; ++i) out[i] = HEAPF32[base + i * channels + c];
    }
    var node = ctx.createBufferSource();
    node.buffer = buffer;
    node.connect(ctx.destination);
    var at = Math.max(a.next, ctx.currentTime + 0.005);
    node.start(at);
    a.next = at + frames / ctx.sampleRate;
    a.buffers = (a.buffers || 0) + 1;
});

EM_JS(void, brackenly_audio_pause, (int paused), {
    var a = Module.brackenlyAudio;
    if (!a || !a.context) return;
    a.paused = !!paused;
    if (paused) a.context.suspend();
    else if (a.unlocked) a.context.resume();
    a.next = 0;
});
// clang-format on

} // namespace

WebAudioDevice::WebAudioDevice() : WebAudioDevice(Options{}) {}

WebAudioDevice::WebAudioDevice(Options options) : options_(options) {
    const int rate = brackenly_audio_rate();
    mixer_.Configure(rate > 0 ? rate : 48000, 2);
    if (rate > 0) engine::Log::Info("Sound output: Web Audio at {} Hz, from the first touch on", rate);
    else engine::Log::Warning("No Web Audio in this browser; the game plays silently");
}

bool WebAudioDevice::Audible() const { return brackenly_audio_running() != 0; }

void WebAudioDevice::SetPaused(bool paused) {
    AudioDevice::SetPaused(paused);
    scheduled_ = false;
    brackenly_audio_pause(paused ? 1 : 0);
}

void WebAudioDevice::KeepTime(float dt) {
    pendingFrames_ += double(dt) * mixer_.sampleRate();
    const double whole = std::floor(pendingFrames_);
    pendingFrames_ -= whole;
    mixer_.Advance(int(whole));
    silentFrames_ += int64_t(whole);
}

void WebAudioDevice::Update(float dt) {
    if (mixer_.paused || !(dt >= 0.0f)) return;
    if (!Audible()) {
        scheduled_ = false;
        KeepTime(dt);
        return;
    }
    const int rate = mixer_.sampleRate();
    const double ahead = brackenly_audio_ahead();
    // A dry schedule means part of this frame went by in silence: the voices move on by that much,
    // so a sound does not end later than the game expects it to.
    if (ahead <= 0.0 && scheduled_) {
        const int missed = int(std::lround(double(std::min(dt, options_.maxLatency)) * rate)) - lastQueued_;
        if (missed > 0) {
            mixer_.Advance(missed);
            silentFrames_ += missed;
        }
    }
    // Enough ahead to ride out an uneven frame, little enough to stay in step with the game.
    const double want = std::clamp(3.0 * double(dt), double(options_.minLatency), double(options_.maxLatency));
    const int need = int(std::lround((want - ahead) * rate));
    lastQueued_ = std::max(need, 0);
    if (need <= 0) return;
    scheduled_ = true;
    buffer_.resize(size_t(need) * size_t(mixer_.channels()));
    mixer_.Mix(buffer_.data(), need);
    brackenly_audio_queue(buffer_.data(), need, mixer_.channels());
}

} // namespace orrivex::web
