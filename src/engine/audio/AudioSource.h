// Plays clips on an object: one main clip (Play / Stop / Pause, optionally looping) and any number of
// one-shots layered over it. Volume, pitch and mute apply at once to everything it plays; a muted
// source keeps its place, so unmuting resumes where the sound has got to. A source that is disabled,
// or whose object goes inactive, stops. The sound is heard through the AudioMixer of the running
// audio device; without one (tests that do not ask for sound) the source keeps its state but stays
// silent and does not advance.
#pragma once

#include "engine/Component.h"
#include "engine/audio/AudioClip.h"

#include <vector>

namespace orrivex::engine {

class AudioMixer;

class AudioSource : public Component {
public:
    AudioSource() = default;
    ~AudioSource() override;

    AudioClipPtr clip;
    float volume = 1.0f;
    float pitch = 1.0f; // playback speed; clamped to 0.05..4 when mixed
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false; // plays at start and whenever the source is enabled again

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(AudioClipPtr oneShot, float volumeScale = 1.0f);

    // The main clip or a one-shot is sounding (paused is not playing).
    bool isPlaying() const;
    // Seconds into the main clip.
    float time() const;
    void SetTime(float seconds);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioMixer;
    struct Voice {
        AudioClipPtr clip;
        double position = 0.0; // in the clip's samples
        float volume = 1.0f;
    };
    bool Attach();

    Voice main_;
    bool playing_ = false;
    bool paused_ = false;
    bool started_ = false;
    std::vector<Voice> oneShots_;
    AudioMixer* mixer_ = nullptr;
};

} // namespace orrivex::engine
