// A tiny offline synthesiser for the game's sounds: oscillators, noise, pitch sweeps and envelopes
// written into mono float buffers. Every sound of the game is made with it at start-up, so the game
// ships no recorded audio.
#pragma once

#include <cstdint>
#include <vector>

namespace orrivex::scene::sounds {

enum class Wave { Sine, Triangle, Square, Saw, Noise };

// One voice: a wave whose pitch slides from `startHz` to `endHz` (exponentially) over its length,
// shaped by an attack and an exponential decay.
struct Tone {
    Wave wave = Wave::Sine;
    float startHz = 440.0f;
    float endHz = 440.0f;
    float seconds = 0.2f;
    float attack = 0.005f;
    // Time for the level to fall to about a third; the tail is cut at `seconds`.
    float decay = 0.1f;
    float gain = 0.5f;
    float delay = 0.0f; // start offset inside the buffer
};

class Synth {
public:
    static constexpr int SampleRate = 22050;

    explicit Synth(uint32_t seed = 0x9e3779b9u) : noise_(seed) {}

    // While one of these lives on a thread, the synthesiser there only makes buffers of the right
    // length, in silence: a run without a sound device plays every clip silently and needs only how
    // long each one is.
    class LengthsOnly {
    public:
        LengthsOnly();
        ~LengthsOnly();
        LengthsOnly(const LengthsOnly&) = delete;
        LengthsOnly& operator=(const LengthsOnly&) = delete;

    private:
        bool was_;
    };
    static bool OnlyLengths();

    // Adds the tone into `out`, growing it as needed.
    void Add(std::vector<float>& out, const Tone& tone);
    // A one-pole low-pass over the whole buffer, for softer, woodier sounds.
    static void LowPass(std::vector<float>& samples, float cutoffHz);
    // Scales so that the loudest sample is `peak`.
    static void Normalize(std::vector<float>& samples, float peak);

private:
    float NextNoise();
    uint32_t noise_;
};

} // namespace orrivex::scene::sounds
