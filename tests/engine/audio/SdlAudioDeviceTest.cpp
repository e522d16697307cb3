#include "desktop/SdlAudioDevice.h"
#include "engine/EngineFixture.h"
#include "engine/Log.h"
#include "engine/audio/AudioSource.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

using namespace orrivex;
using namespace orrivex::engine;
namespace fs = std::filesystem;

namespace {

// SDL's "disk" driver writes what the device plays to a file at the pace of a real card, so the
// whole path from the mixer to the output can be checked without sound hardware.
class SdlAudioDeviceTest : public test::EngineTest {
protected:
    void SetUp() override {
        file = fs::temp_directory_path() / ("sdl-audio-" + std::to_string(::getpid()) + ".raw");
        fs::remove(file);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        fs::remove(file);
    }
    fs::path file;
};

TEST_F(SdlAudioDeviceTest, WhatTheMixerMakesReachesTheOutput) {
    std::string error;
    auto device = desktop::SdlAudioDevice::Open({}, error);
    ASSERT_TRUE(device) << error;
    EXPECT_EQ(device->DriverName(), "disk");
    EXPECT_TRUE(device->Audible());

    auto& source = scene.CreateObject("Sound").AddComponent<AudioSource>();
    source.clip = std::make_shared<AudioClip>("tone", 48000, std::vector<float>(4800, 0.25f));
    source.Play();
    device->Update(1.0f / 60.0f);
    EXPECT_GT(device->QueuedFrames(), 0);
    // Wait (bounded) for the driver to take the queue, then close so the file is complete.
    for (int i = 0; i < 200 && device->QueuedFrames() > 0; ++i) SDL_Delay(5);
    const int channels = device->mixer().channels();
    device.reset();

    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    ASSERT_GE(samples.size(), size_t(480 * channels));
    int loud = 0;
    for (float s : samples) loud += std::fabs(s - 0.25f) < 1e-6f;
    EXPECT_GE(loud, 480 * channels);
}

TEST_F(SdlAudioDeviceTest, WithoutAnOutputTheGameGetsASilentDeviceAndAWarning) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    std::string error;
    auto device = desktop::OpenSdlAudioDevice(error);
    ASSERT_TRUE(device);
    EXPECT_FALSE(device->Audible());
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(log.Contains("No sound output (", LogLevel::Warning));

    // The silent device still keeps time.
    auto& source = scene.CreateObject("Sound").AddComponent<AudioSource>();
    source.clip = std::make_shared<AudioClip>("tone", 48000, std::vector<float>(4800, 0.25f));
    source.Play();
    device->Update(0.2f);
    EXPECT_FALSE(source.isPlaying());
}

// The output opened on a thread once the window is up: the sounds started before it is ready wait
// for it and then play whole, from their beginning.
TEST_F(SdlAudioDeviceTest, SoundsOfTheStartWaitForALaterOutputAndPlayWhole) {
    auto device = desktop::SdlAudioDevice::OpenLater({});
    auto& source = scene.CreateObject("Sound").AddComponent<AudioSource>();
    source.clip = std::make_shared<AudioClip>("tone", 48000, std::vector<float>(4800, 0.25f));
    source.Play();
    // Frames go by (the scene built, the first frames drawn) before the output is asked for: the
    // tenth of a second of tone would be over by now, were it timed without an output.
    for (int i = 0; i < 3; ++i) device->Update(0.5f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FALSE(device->Audible());
    EXPECT_EQ(device->QueuedFrames(), 0);

    device->BeginOutput();
    device->FinishOutput();
    ASSERT_TRUE(device->Audible());
    EXPECT_EQ(device->DriverName(), "disk");
    // One frame's top-up queues more than the whole tone.
    device->Update(0.08f);
    for (int i = 0; i < 400 && device->QueuedFrames() > 0; ++i) SDL_Delay(5);
    const int channels = device->mixer().channels();
    device.reset();

    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    int loud = 0;
    for (float s : samples) loud += std::fabs(s - 0.25f) < 1e-6f;
    EXPECT_EQ(loud, 4800 * channels);
}

TEST_F(SdlAudioDeviceTest, ALaterOutputThatCannotOpenWarnsAndKeepsTime) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    auto device = desktop::SdlAudioDevice::OpenLater({});
    auto& source = scene.CreateObject("Sound").AddComponent<AudioSource>();
    source.clip = std::make_shared<AudioClip>("tone", 48000, std::vector<float>(4800, 0.25f));
    source.Play();
    device->BeginOutput();
    // Updated until the opener has reported; a bounded wait.
    for (int i = 0; i < 400 && !log.Contains("No sound output (", LogLevel::Warning); ++i) {
        device->Update(0.0f);
        SDL_Delay(5);
    }
    EXPECT_TRUE(log.Contains("No sound output (", LogLevel::Warning));
    EXPECT_FALSE(device->Audible());
    EXPECT_TRUE(source.isPlaying());
    device->Update(0.2f);
    EXPECT_FALSE(source.isPlaying());
}

} // namespace
