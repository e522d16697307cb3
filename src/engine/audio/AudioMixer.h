// Mixes every playing audio source into an interleaved float buffer at the output rate: each voice
// resampled by its clip's rate and the source's pitch (linear interpolation), scaled by the source's
// volume and the master volume, summed and bent into -1..1 by a soft clipper. It runs on the main thread, called by
// the audio device each frame for what the output needs next, so it shares no state with another
// thread and needs no lock.
#pragma once

#include "engine/audio/AudioSource.h"

#include <vector>

namespace orrivex::engine {

class AudioMixer {
public:
    static inline AudioMixer* Instance = nullptr;

    explicit AudioMixer(int sampleRate = 48000, int channels = 2);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    void Configure(int sampleRate, int channels);
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }

    float volume = 1.0f;
    // While paused nothing advances and the output is silent.
    bool paused = false;

    // Writes `frames` frames (frames * channels floats) into `out`, replacing what was there.
    void Mix(float* out, int frames);
    // Moves every voice on by `frames` without making sound (for a device that plays nothing).
    void Advance(int frames);

    // Identity below 0.6 in magnitude, then a smooth shoulder towards 1.
    static float SoftClip(float x);

    void Add(AudioSource& source);
    void Remove(AudioSource& source);
    size_t sourceCount() const { return sources_.size(); }

private:
    // Moves every voice on; with `out`, adds what they sound into it.
    void Step(float* out, int frames);
    // Returns false once a voice that does not loop has run out.
    bool Run(AudioSource::Voice& voice, float gain, double step, bool loop, float* out, int frames);

    int sampleRate_;
    int channels_;
    std::vector<AudioSource*> sources_;
};

} // namespace orrivex::engine
