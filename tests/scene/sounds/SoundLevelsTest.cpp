// The music must sit under the effects the player hears all the time, not over them.
#include "scene/sounds/SoundBank.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orrivex::scene::test {

using services::SfxType;
using services::SfxTypeName;

using namespace scene::sounds;

namespace {

// The loudness while a clip sounds: RMS over the samples above a thousandth of its peak (the silent
// tail of a short effect does not count), in dB of full scale, at the volume it is played with.
double LevelDb(const engine::AudioClip& clip, float volume) {
    float peak = 0.0f;
    for (float v : clip.samples()) peak = std::max(peak, std::abs(v));
    double sum = 0.0;
    size_t n = 0;
    for (float v : clip.samples())
        if (std::abs(v) > peak * 1e-3f) {
            sum += double(v) * double(v);
            ++n;
        }
    const double rms = n ? std::sqrt(sum / double(n)) * double(volume) : 0.0;
    return 20.0 * std::log10(std::max(rms, 1e-9));
}

} // namespace

TEST(SoundLevelsTest, TheMusicIsQuietUnderTheEffectsOfTheBattle) {
    const double music = LevelDb(*BuildBackgroundTune(), MusicVolume);
    // The sounds of every few seconds of play, at the volumes the game plays them with.
    struct Effect {
        SfxType type;
        float volume;
    };
    for (const Effect e :
         {Effect{SfxType::PlayerShoot1, 0.08f}, Effect{SfxType::WeaponShoot1, 0.1f}, Effect{SfxType::EnemySpawn, 0.2f},
          Effect{SfxType::Merge, 0.2f}, Effect{SfxType::ButtonClick1, 0.4f}}) {
        const double effect = LevelDb(*BuildSound(e.type), e.volume);
        EXPECT_LE(music, effect - 6.0) << SfxTypeName(e.type) << ": music " << music << " dB, effect " << effect
                                       << " dB";
    }
}

} // namespace orrivex::scene::test
