/*
 * Holds what a sound source plays: one main voice and any number of overlapping one-shots, which
 * the mixer reads and moves on. Enabling registers the source with the mixer, and disabling stops
 * it and takes it off again. Pausing only sets a flag that makes isPlaying false, so the mixer
 * skips the source and every voice keeps its place.
 */
#include "engine/audio/AudioSource.h"

#include "engine/Log.h"
#include "engine/audio/AudioMixer.h"

#include <algorithm>

namespace orrivex::engine {

AudioSource::~AudioSource() {
    // A source destroyed without going through OnDisable (a scene torn down mid-frame) must not stay
    // in the mixer's list.
    if (mixer_) mixer_->Remove(*this);
}

bool AudioSource::Attach() {
    if (!mixer_ && AudioMixer::Instance) AudioMixer::Instance->Add(*this);
    return mixer_ != nullptr;
}

void AudioSource::Start() {
    started_ = true;
    if (playOnAwake && clip && !isPlaying()) Play();
}

void AudioSource::OnEnable() {
    Attach();
    // The first enable leaves playing to Start; only later ones play from here.
    if (started_ && playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
    if (mixer_) mixer_->Remove(*this);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source on \"{}\"", name());
        return;
    }
    Attach();
    // The voice keeps its own clip pointer, so assigning another clip takes effect at the next
    // Play. One-shots already sounding go on.
    main_ = Voice{clip, 0.0, 1.0f};
    playing_ = clip != nullptr;
    paused_ = false;
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    main_.position = 0.0;
    oneShots_.clear();
}

void AudioSource::Pause() { paused_ = true; }
void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(AudioClipPtr oneShot, float volumeScale) {
    if (!oneShot) return;
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source on \"{}\"", name());
        return;
    }
    Attach();
    // A paused source stays paused, and the shot waits for UnPause or Play.
    oneShots_.push_back(Voice{std::move(oneShot), 0.0, volumeScale});
}

bool AudioSource::isPlaying() const { return !paused_ && (playing_ || !oneShots_.empty()); }

float AudioSource::time() const {
    if (!main_.clip) return 0.0f;
    return float(main_.position / double(main_.clip->frequency()));
}

void AudioSource::SetTime(float seconds) {
    if (!main_.clip) return;
    double at = std::max(0.0, double(seconds) * main_.clip->frequency());
    // A time past the end is held at the end, where the next mix finishes the voice or wraps it.
    main_.position = std::min(at, double(main_.clip->sampleCount()));
}

} // namespace orrivex::engine
