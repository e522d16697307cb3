// The audio controller and the light-map switcher. The audio controller obeys the two switches at every call: sound is on only at 1, music is on at
// anything but 0; each effect kind has its own source, so two effects in one frame both sound.
#include "core/data/GameDataController.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "services/audio/AudioController.h"
#include "services/audio/LightMapSwitcher.h"

#include <gtest/gtest.h>

namespace orrivex::services::test {

using core::GameDataController;
namespace {

using namespace engine;

// Runs the audio controller in a small scene of its own, with a null device and private
// preferences, so that a test can set each switch directly and look at the sources.
class AudioControllerTest : public ::testing::Test {
protected:
    AudioControllerTest() {
        Preferences::Instance = &prefs;
        services::AudioDictionary table;
        // Only these three kinds have a clip, and the tests play no others.
        for (SfxType type : {SfxType::Merge, SfxType::Reward, SfxType::ButtonClick1})
            table.Set(type, std::make_shared<AudioClip>("clip", 8000, std::vector<float>(8000, 0.1f)));
        GameObject& host = rt.scene.CreateObject("Audio");
        // The controller is not handed this source; it shares the object with it, and
        // SetMusicEnabled must find and mute it there.
        music = &host.AddComponent<AudioSource>();
        music->clip = std::make_shared<AudioClip>("tune", 8000, std::vector<float>(8000, 0.1f));
        music->loop = true;
        audio = &host.AddComponent<AudioController>(std::move(table));
        // One frame lets the controller start before a test asks for its sources.
        rt.RunFrames(1, 1.0f / 60.0f);
    }
    // The preferences die with the fixture, so the global pointer must not outlive them.
    ~AudioControllerTest() override { Preferences::Instance = nullptr; }

    // A kind without a source makes at() throw, which fails the test instead of adding an empty
    // entry.
    AudioSource& SourceOf(SfxType type) { return *audio->sourceDict.at(type).Get(); }

    // The device (and its mixer) outlives the scene's sources.
    NullAudioDevice device;
    // Members are destroyed in reverse order, so the preferences outlive the scene that reads
    // them.
    Preferences prefs;
    Runtime rt;
    AudioSource* music = nullptr;
    AudioController* audio = nullptr;
};

TEST_F(AudioControllerTest, SoundIsOnlyOnAtOneAndMusicIsOnAtAnythingButZero) {
    struct Case {
        std::optional<int> value;
        bool soundOn, musicOn;
    };
    // The values 2 and -1 tell the two rules apart: music plays, sound does not. A missing key
    // counts as off for both.
    for (const Case& c : {Case{1, true, true}, Case{0, false, false}, Case{2, false, true}, Case{-1, false, true},
                          Case{std::nullopt, false, false}}) {
        SCOPED_TRACE(c.value ? std::to_string(*c.value) : "missing");
        prefs.DeleteAll();
        if (c.value) {
            prefs.SetInt(GameDataController::SoundEnabledKey, *c.value);
            prefs.SetInt(GameDataController::MusicEnabledKey, *c.value);
        }
        // An effect from the previous case could still be playing and would look like a new one.
        SourceOf(SfxType::Merge).Stop();
        audio->Play(SfxType::Merge, 1.0f, 1.0f);
        EXPECT_EQ(SourceOf(SfxType::Merge).isPlaying(), c.soundOn);
        audio->SetMusicEnabled();
        EXPECT_EQ(!music->mute, c.musicOn);
        EXPECT_TRUE(music->isPlaying()); // muted, never stopped: it goes on where it was
    }
}

TEST_F(AudioControllerTest, TwoEffectsInOneFrameBothSoundOnTheirOwnSources) {
    prefs.SetInt(GameDataController::SoundEnabledKey, 1);
    audio->Play(SfxType::Merge, 0.5f, 1.0f);
    audio->Play(SfxType::Reward, 0.8f, 1.2f);
    EXPECT_TRUE(SourceOf(SfxType::Merge).isPlaying());
    EXPECT_TRUE(SourceOf(SfxType::Reward).isPlaying());
    // The second effect's pitch must reach its own source.
    EXPECT_FLOAT_EQ(SourceOf(SfxType::Reward).pitch, 1.2f);
    EXPECT_NE(&SourceOf(SfxType::Merge), &SourceOf(SfxType::Reward));
    EXPECT_NE(&SourceOf(SfxType::Merge), music);
}

} // namespace
} // namespace orrivex::services::test

namespace orrivex::services::test {
namespace {

// Only the names matter to the test, so each map gets the same plain value.
services::LightMapTexturePtr Map(const std::string& name) {
    return std::make_shared<services::LightMapTexture>(services::LightMapTexture{name, engine::Vec4(0.0f)});
}

// Texture lists are paired up in natural name order ("_2" before "_10"), and a switch installs one set.
TEST(LightMapSwitcher, PairsTheMapsInNaturalOrderAndInstallsEitherSet) {
    engine::Runtime rt;
    auto& switcher = rt.scene.CreateObject("Lights").AddComponent<services::LightMapSwitcher>();
    // These two lists are out of order while the masks are already sorted, so correct sets show
    // that each list is sorted by itself. Plain text order would put "dir_10" before "dir_2",
    // since '1' sorts before '2'.
    switcher.Level1Dir = {Map("dir_10"), Map("dir_2")};
    switcher.Level1Color = {Map("color_10"), Map("color_2")};
    switcher.Level1Shadowmask = {Map("mask_2"), Map("mask_10")};
    switcher.Level2Dir = {Map("dusk_dir_1")};
    switcher.Level2Color = {Map("dusk_color_1")};
    switcher.Level2Shadowmask = {Map("dusk_mask_1")};
    // The pairing happens during this frame, so the lists have to be filled before it.
    rt.RunFrames(1, 1.0f / 60.0f);
    ASSERT_EQ(switcher.level1LightMaps.size(), 2u);
    EXPECT_EQ(switcher.level1LightMaps[0].lightmapDir->name, "dir_2");
    EXPECT_EQ(switcher.level1LightMaps[0].lightmapColor->name, "color_2");
    EXPECT_EQ(switcher.level1LightMaps[0].shadowMask->name, "mask_2");
    EXPECT_EQ(switcher.level1LightMaps[1].lightmapDir->name, "dir_10");
    switcher.SetToLevel2();
    // One map, not three, shows that a switch replaces the installed set and does not add to it.
    ASSERT_EQ(services::LightmapSettings::lightmaps.size(), 1u);
    EXPECT_EQ(services::LightmapSettings::lightmaps[0].lightmapDir->name, "dusk_dir_1");
    switcher.SetToLevel1();
    EXPECT_EQ(services::LightmapSettings::lightmaps.size(), 2u);
    // The installed maps are static and would otherwise stay for later tests.
    services::LightmapSettings::lightmaps.clear();
}

} // namespace
} // namespace orrivex::services::test
