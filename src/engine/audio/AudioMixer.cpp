/*
 * Sums the voices of its registered sources into one buffer. Mix clears the buffer, has Step add
 * every voice through Run, then bends the sums; Advance takes the same path without a buffer, so
 * voices end and loop alike with or without sound. Sources are held by plain pointer, and each
 * points back through mixer_, so Add, Remove and both destructors keep the two sides in agreement.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace orrivex::engine {

AudioMixer::AudioMixer(int sampleRate, int channels) {
    Configure(sampleRate, channels);
    Instance = this;
}

AudioMixer::~AudioMixer() {
    // Sources may outlive the mixer; without this their destructors would call into a dead one.
    for (AudioSource* s : sources_) s->mixer_ = nullptr;
    if (Instance == this) Instance = nullptr;
}

void AudioMixer::Configure(int sampleRate, int channels) {
    sampleRate_ = std::max(sampleRate, 1);
    channels_ = std::clamp(channels, 1, 8);
}

void AudioMixer::Add(AudioSource& source) {
    if (source.mixer_ == this) return;
    if (source.mixer_) source.mixer_->Remove(source);
    source.mixer_ = this;
    sources_.push_back(&source);
}

void AudioMixer::Remove(AudioSource& source) {
    auto it = std::find(sources_.begin(), sources_.end(), &source);
    // The last entry fills the gap, which is fine because the order of summing carries no meaning.
    if (it != sources_.end()) {
        *it = sources_.back();
        sources_.pop_back();
    }
    if (source.mixer_ == this) source.mixer_ = nullptr;
}

// The position counts clip samples and step is how many pass per output frame: a 24000 Hz clip at
// pitch 1 into 48000 Hz steps by 0.5. On false the position is not written back; Step resets or
// drops the voice.
bool AudioMixer::Run(AudioSource::Voice& voice, float gain, double step, bool loop, float* out, int frames) {
    if (!voice.clip || voice.clip->sampleCount() == 0) return false;
    const std::vector<float>& s = voice.clip->samples();
    const double length = double(s.size());
    double pos = voice.position;
    if (!out || gain == 0.0f) {
        // Silent: only the place moves.
        pos += step * frames;
        if (pos >= length) {
            if (!loop) return false;
            pos = std::fmod(pos, length);
        }
        voice.position = pos;
        return true;
    }
    const size_t n = s.size();
    for (int f = 0; f < frames; ++f) {
        if (pos >= length) {
            if (!loop) return false;
            // fmod, not a subtraction: at a high pitch a very short clip can be passed more than once
            // in one step.
            pos = std::fmod(pos, length);
        }
        size_t i = size_t(pos);
        float frac = float(pos - double(i));
        // Past the last sample a loop blends into the first, while a single play holds the last
        // value.
        size_t next = i + 1 < n ? i + 1 : (loop ? 0 : i);
        float v = (s[i] + (s[next] - s[i]) * frac) * gain;
        float* frame = out + size_t(f) * size_t(channels_);
        for (int c = 0; c < channels_; ++c) frame[c] += v;
        pos += step;
    }
    if (pos >= length) {
        if (!loop) return false;
        pos = std::fmod(pos, length);
    }
    voice.position = pos;
    return true;
}

void AudioMixer::Mix(float* out, int frames) {
    if (frames <= 0) return;
    std::fill(out, out + size_t(frames) * size_t(channels_), 0.0f);
    if (paused) return;
    Step(out, frames);
    for (size_t i = 0, n = size_t(frames) * size_t(channels_); i < n; ++i) out[i] = SoftClip(out[i]);
}

float AudioMixer::SoftClip(float x) {
    // Linear up to the knee, then a tanh shoulder that meets it with the same slope: loud moments
    // (several effects over the music) bend smoothly instead of cracking at full scale.
    constexpr float knee = 0.6f;
    constexpr float room = 1.0f - knee;
    const float a = std::fabs(x);
    // Written as a negation so that NaN lands here too and becomes silence. Above the knee, 1.0
    // gives 0.6 + 0.4 * tanh(1), about 0.905.
    if (!(a > knee)) return std::isnan(x) ? 0.0f : x;
    const float bent = knee + room * std::tanh((a - knee) / room);
    return std::copysign(bent, x);
}

void AudioMixer::Advance(int frames) {
    if (frames > 0 && !paused) Step(nullptr, frames);
}

void AudioMixer::Step(float* out, int frames) {
    for (AudioSource* src : sources_) {
        if (!src->isPlaying()) continue;
        // A muted source still goes through Run with zero gain, so it keeps its place in time.
        const float gain = src->mute ? 0.0f : std::max(src->volume, 0.0f) * std::max(volume, 0.0f);
        const double pitch = std::clamp(double(src->pitch), 0.05, 4.0);
        if (src->playing_) {
            // The clip is not null here, because Play sets playing_ only when it has one.
            double step = pitch * src->main_.clip->frequency() / sampleRate_;
            if (!Run(src->main_, gain, step, src->loop, out, frames)) {
                src->playing_ = false;
                src->main_.position = 0.0;
            }
        }
        auto& shots = src->oneShots_;
        for (size_t i = 0; i < shots.size();) {
            double step = pitch * shots[i].clip->frequency() / sampleRate_;
            if (Run(shots[i], gain * shots[i].volume, step, false, out, frames)) {
                ++i;
            } else {
                // The last shot takes this slot, so i stays put to run it next.
                shots[i] = std::move(shots.back());
                shots.pop_back();
            }
        }
    }
}

} // namespace orrivex::engine
