/*
 * Plays clips through a mixer on a device without sound output and checks the samples, the play
 * positions and the list of sources. Time moves in two ways that add up: Mix pulls frames and
 * returns them, while device.Update lets a number of seconds pass. Constant clips show by their
 * level which voices sound, and ramps show by their value where in the clip a voice is.
 */
#include "engine/EngineFixture.h"

#include "engine/audio/AudioDevice.h"

#include <cmath>
#include <vector>

using namespace orrivex::engine;

namespace {

AudioClipPtr Constant(float value, int count, int rate = 48000) {
    return std::make_shared<AudioClip>("constant", rate, std::vector<float>(size_t(count), value));
}

// Sample i holds i / count, so what the mixer outputs tells where in the clip it is.
AudioClipPtr Ramp(int count, int rate = 48000) {
    std::vector<float> s(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) s[size_t(i)] = float(i) / float(count);
    return std::make_shared<AudioClip>("ramp", rate, std::move(s));
}

class AudioMixerTest : public test::EngineTest {
protected:
    AudioSource& Source(AudioClipPtr clip, bool loop = false) {
        auto& s = scene.CreateObject("Sound").AddComponent<AudioSource>();
        s.clip = std::move(clip);
        s.loop = loop;
        return s;
    }
    // The first channel of `frames` mixed frames.
    std::vector<float> Mix(int frames) {
        AudioMixer& m = device.mixer();
        std::vector<float> out(size_t(frames) * size_t(m.channels()));
        m.Mix(out.data(), frames);
        std::vector<float> left(static_cast<size_t>(frames));
        // Channels are interleaved, so the first channel of frame f sits at f times the channel
        // count.
        for (int f = 0; f < frames; ++f) left[size_t(f)] = out[size_t(f) * size_t(m.channels())];
        return left;
    }
    NullAudioDevice device;
};

TEST_F(AudioMixerTest, TwoEffectsStartedInOneFrameBothSound) {
    AudioSource& a = Source(Constant(0.1f, 4800));
    AudioSource& b = Source(Constant(0.2f, 4800));
    a.Play();
    // The volume scales the shot from 0.15 to 0.3. Play on the same source afterwards must not cut
    // it off, so three voices add up to 0.6.
    b.PlayOneShot(Constant(0.15f, 4800), 2.0f);
    b.Play();
    auto out = Mix(16);
    EXPECT_NEAR(out[0], 0.1f + 0.2f + 0.3f, 1e-6f);
    EXPECT_NEAR(out[15], 0.6f, 1e-6f);
    EXPECT_TRUE(a.isPlaying() && b.isPlaying());
}

TEST_F(AudioMixerTest, PlayingAgainRestartsFromTheBeginning) {
    // 48000 samples at 48000 Hz last one second, so the ramp's value equals the time in seconds.
    AudioSource& s = Source(Ramp(48000));
    s.Play();
    device.Update(0.5f);
    EXPECT_NEAR(s.time(), 0.5f, 1e-3f);
    s.Play();
    EXPECT_EQ(s.time(), 0.0f);
    // Hearing 0 also shows that the first voice is gone; left running, it would add its 0.5.
    EXPECT_NEAR(Mix(1)[0], 0.0f, 1e-6f);
}

TEST_F(AudioMixerTest, AMutedLoopKeepsItsPlaceAndResumesThere) {
    AudioSource& music = Source(Ramp(48000), /*loop=*/true);
    music.mute = true;
    music.Play();
    EXPECT_EQ(Mix(480)[479], 0.0f); // silent while muted...
    device.Update(1.49f);           // ...but time runs on, round the loop
    EXPECT_TRUE(music.isPlaying());
    // 480 frames are 0.01 seconds; with the 1.49 that makes 1.5, which is half a second into the
    // second round.
    EXPECT_NEAR(music.time(), 0.5f, 1e-3f);
    music.mute = false;
    EXPECT_NEAR(Mix(1)[0], 0.5f, 1e-3f);
}

TEST_F(AudioMixerTest, VoicesEndOrWrapAtTheEndOfTheirClip) {
    AudioSource& once = Source(Constant(0.25f, 100));
    once.Play();
    // A source needs no clip of its own to play a one-shot.
    AudioSource& shots = Source(nullptr);
    shots.PlayOneShot(Constant(0.25f, 50));
    auto out = Mix(120);
    // Both voices sound up to frame 49, only the longer one from frame 50, and nothing from frame
    // 100.
    EXPECT_NEAR(out[49], 0.5f, 1e-6f);
    EXPECT_NEAR(out[50], 0.25f, 1e-6f);
    EXPECT_EQ(out[100], 0.0f);
    EXPECT_FALSE(once.isPlaying());
    EXPECT_FALSE(shots.isPlaying());

    // A three-sample loop at four times its speed passes its end more than once per step.
    AudioSource& tiny = Source(Constant(0.3f, 3), /*loop=*/true);
    // A step of 4 in a clip of 3 samples can need more than one wrap: from position 2 it reaches
    // 6, and taking the length off once leaves 3, still outside.
    tiny.pitch = 4.0f;
    tiny.Play();
    for (float v : Mix(64)) EXPECT_NEAR(v, 0.3f, 1e-6f);
    EXPECT_TRUE(tiny.isPlaying());
}

TEST_F(AudioMixerTest, ClipRateAndPitchSetTheSpeed) {
    // A clip at another rate is resampled to play at its own speed; pitch alone changes the speed.
    // The ramp's value is the clip time heard, so the output shows it too.
    struct Case {
        int clipRate;
        float pitch;
        // The clip time expected after a quarter second, which is 0.25 times the pitch whatever
        // the clip's rate.
        float clipSeconds;
    };
    for (Case c : {Case{48000, 1.0f, 0.25f}, Case{24000, 1.0f, 0.25f}, Case{48000, 2.0f, 0.5f},
                   Case{96000, 0.5f, 0.125f}, Case{22050, 1.0f, 0.25f}}) {
        // As many samples as the rate, so every clip lasts one second and its ramp value is again
        // the time in seconds.
        AudioSource& s = Source(Ramp(c.clipRate, c.clipRate));
        s.pitch = c.pitch;
        s.Play();
        device.Update(0.25f);
        EXPECT_NEAR(s.time(), c.clipSeconds, 1e-3f) << c.clipRate << " Hz at pitch " << c.pitch;
        EXPECT_NEAR(Mix(1)[0], c.clipSeconds, 1e-3f) << c.clipRate << " Hz at pitch " << c.pitch;
        // Takes this voice out, so that the next case hears only its own.
        s.Stop();
    }
}

TEST_F(AudioMixerTest, SourcesOfInactiveOrDestroyedObjectsLeaveTheMixer) {
    AudioSource& s = Source(Constant(0.5f, 4800), true);
    s.Play();
    EXPECT_EQ(device.mixer().sourceCount(), 1u);
    s.gameObject().SetActive(false);
    EXPECT_FALSE(s.isPlaying());
    // The source leaves the mixer at once on deactivation, with no frame run in between.
    EXPECT_EQ(device.mixer().sourceCount(), 0u);
    EXPECT_EQ(Mix(4)[3], 0.0f);

    s.gameObject().SetActive(true);
    s.Play();
    scene.Destroy(s.gameObject());
    // Destruction happens at the end of the frame. From here on the reference s is dangling, so
    // only the mixer is asked.
    Frame();
    EXPECT_EQ(device.mixer().sourceCount(), 0u);
    EXPECT_EQ(Mix(4)[3], 0.0f);
}

TEST_F(AudioMixerTest, APausedMixerIsSilentAndStandsStill) {
    AudioSource& s = Source(Ramp(48000), true);
    s.Play();
    device.Update(0.25f);
    device.SetPaused(true);
    device.Update(0.5f);
    EXPECT_EQ(Mix(8)[7], 0.0f);
    device.SetPaused(false);
    // Neither the half second nor the eight frames pulled during the pause moved the position.
    EXPECT_NEAR(s.time(), 0.25f, 1e-3f);
}

TEST_F(AudioMixerTest, LoudSumsBendSmoothlyBelowFullScale) {
    // Moderate levels pass through unchanged, which the exact sums in the other tests rely on.
    EXPECT_EQ(AudioMixer::SoftClip(0.3f), 0.3f);
    EXPECT_EQ(AudioMixer::SoftClip(-0.6f), -0.6f);
    // NaN becomes silence instead of reaching the output.
    EXPECT_EQ(AudioMixer::SoftClip(std::nanf("")), 0.0f);
    float last = AudioMixer::SoftClip(0.0f);
    for (float x = 0.01f; x < 8.0f; x += 0.01f) {
        float y = AudioMixer::SoftClip(x);
        // Further out the shoulder is flat to float precision.
        if (x < 2.0f) {
            EXPECT_GT(y, last) << x;
        }
        EXPECT_GE(y, last) << x;
        EXPECT_LE(y, 1.0f) << x;
        // The input grows by 0.01 a step, so the output may grow by no more than that; the extra
        // 0.0001 covers rounding.
        EXPECT_LE(y - last, 0.0101f) << "slope above one at " << x;
        // The curve is the same for negative input, only with the sign turned.
        EXPECT_EQ(AudioMixer::SoftClip(-x), -y);
        last = y;
    }

    // Three voices of 0.5 add up to 1.5, which must come out loud but still below full scale.
    for (float v : {0.5f, 0.5f, 0.5f}) Source(Constant(v, 100)).Play();
    float loud = Mix(1)[0];
    EXPECT_GT(loud, 0.9f);
    EXPECT_LT(loud, 1.0f);
}

} // namespace
