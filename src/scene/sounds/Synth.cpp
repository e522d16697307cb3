/*
 * Renders simple tones into float buffers, then softens or scales a whole buffer. Add mixes each
 * tone onto what the buffer already holds, so overlapping tones sum and may pass 1 until Normalize
 * sets the peak. A flag kept per thread turns the same calls into sizing only: Add still grows the
 * buffer, but the sample work is skipped.
 */
#include "scene/sounds/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orrivex::scene::sounds {

namespace {
thread_local bool onlyLengths = false;
} // namespace

// The earlier value is kept, so of several nested guards only the outermost one's end turns sound
// back on.
Synth::LengthsOnly::LengthsOnly() : was_(onlyLengths) { onlyLengths = true; }
Synth::LengthsOnly::~LengthsOnly() { onlyLengths = was_; }
bool Synth::OnlyLengths() { return onlyLengths; }

float Synth::NextNoise() {
    // xorshift32: cheap, repeatable white noise.
    noise_ ^= noise_ << 13;
    noise_ ^= noise_ >> 17;
    noise_ ^= noise_ << 5;
    // The low 24 bits, 0 to 16777215, map to about -1 to 1. A state of zero would stay zero.
    return float(noise_ & 0xffffffu) / float(0x7fffff) - 1.0f;
}

void Synth::Add(std::vector<float>& out, const Tone& tone) {
    const int start = int(std::lround(tone.delay * SampleRate));
    const int count = int(std::lround(tone.seconds * SampleRate));
    if (count <= 0) return;
    if (out.size() < size_t(start) + size_t(count)) out.resize(size_t(start) + size_t(count), 0.0f);
    if (onlyLengths) return;
    // Equal times give equal pitch ratios: 440 to 220 Hz passes 311 Hz halfway. If either end is
    // not positive, the pitch stays at startHz.
    const double ratio = tone.startHz > 0.0f && tone.endHz > 0.0f ? double(tone.endHz) / double(tone.startHz) : 1.0;
    double phase = 0.0;
    for (int i = 0; i < count; ++i) {
        const double t = double(i) / SampleRate;
        const double u = double(i) / double(count);
        const double hz = double(tone.startHz) * std::pow(ratio, u);
        // Summing the phase keeps the wave unbroken while the pitch slides; the wave formulas
        // below need it within 0 to 1.
        phase += hz / SampleRate;
        phase -= std::floor(phase);
        float v = 0.0f;
        switch (tone.wave) {
        case Wave::Sine: v = float(std::sin(2.0 * std::numbers::pi * phase)); break;
        case Wave::Triangle: v = float(4.0 * std::abs(phase - 0.5) - 1.0); break;
        case Wave::Square: v = phase < 0.5 ? 0.6f : -0.6f; break;
        case Wave::Saw: v = float(2.0 * phase - 1.0) * 0.6f; break;
        case Wave::Noise: v = NextNoise(); break;
        }
        const float attack = tone.attack > 0.0f ? std::min(1.0f, float(t) / tone.attack) : 1.0f;
        const float decay = tone.decay > 0.0f ? std::exp(-float(t) / tone.decay) : 1.0f;
        // A short fade at the very end so that a cut tail never clicks.
        const float tail = std::min(1.0f, float(count - i) / (0.004f * SampleRate));
        out[size_t(start) + size_t(i)] += v * attack * decay * tail * tone.gain;
    }
}

void Synth::LowPass(std::vector<float>& samples, float cutoffHz) {
    if (onlyLengths) return;
    const float rc = 1.0f / (2.0f * std::numbers::pi_v<float> * cutoffHz);
    const float dt = 1.0f / SampleRate;
    const float a = dt / (rc + dt);
    float y = 0.0f;
    for (float& s : samples) {
        y += a * (s - y);
        s = y;
    }
}

void Synth::Normalize(std::vector<float>& samples, float peak) {
    if (onlyLengths) return;
    float most = 0.0f;
    for (float s : samples) most = std::max(most, std::abs(s));
    // A silent or empty buffer has no peak to divide by.
    if (most <= 0.0f) return;
    const float k = peak / most;
    for (float& s : samples) s *= k;
}

} // namespace orrivex::scene::sounds
