// Where the mixed sound goes. The app calls Update once a frame on the main thread; the device asks
// the mixer for as much sound as its output will need next. NullAudioDevice plays nothing but keeps
// time, so sounds still end and loops still turn when a run has no sound output.
#pragma once

#include "engine/audio/AudioMixer.h"

namespace orrivex::engine {

class AudioDevice {
public:
    static inline AudioDevice* Instance = nullptr;

    AudioDevice();
    virtual ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    AudioMixer& mixer() { return mixer_; }
    // `dt` is the real time since the last call.
    virtual void Update(float dt) = 0;
    // Stops and resumes the output when the app goes to the background and comes back.
    virtual void SetPaused(bool paused) { mixer_.paused = paused; }
    virtual bool Audible() const = 0;
    // A device whose output takes a while to open (a sound server to find) opens it on a thread from
    // here on, once the window is up. Until the output is ready, Update holds every voice where it is,
    // so that the sounds of the start are late rather than lost or cut.
    virtual void BeginOutput() {}
    // Waits for an output still being opened; called before the window's library is shut down.
    virtual void FinishOutput() {}
    // True while that output is still being opened (its thread may be inside the window's library).
    virtual bool OpeningOutput() const { return false; }

protected:
    AudioMixer mixer_;
};

class NullAudioDevice : public AudioDevice {
public:
    void Update(float dt) override;
    bool Audible() const override { return false; }

private:
    double pendingFrames_ = 0.0;
};

} // namespace orrivex::engine
