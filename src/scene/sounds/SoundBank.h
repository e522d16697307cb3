// The game's sounds, made at start-up: one clip per sound-effect kind and the looping background tune.
// Short and soft effects (a wooden twang for a ballista, a thud for the player's bolt, a sparkle for a
// merge, a chime for rewards, a low horn for a boss) and a calm tune in a major key.
#pragma once

#include "engine/audio/AudioClip.h"
#include "services/audio/AudioDictionary.h"

namespace orrivex::scene::sounds {

using services::SfxType;

// A clip for every kind in AllSfxTypes.
services::AudioDictionary BuildSoundTable();
engine::AudioClipPtr BuildSound(SfxType type);
// Loops seamlessly: notes that ring past the end are folded back onto the start.
engine::AudioClipPtr BuildBackgroundTune();
// The music source's volume: the tune stays well under the battle's effects.
inline constexpr float MusicVolume = 0.05f;

// The tune and the table together. Read from the program's asset cache (engine::AssetCache::Instance)
// when a run of this build made them before, else made and stored there. Without `samples` only their
// lengths are made, in silence (for runs without a sound device).
struct GameSounds {
    engine::AudioClipPtr tune;
    services::AudioDictionary table;
};
GameSounds BuildGameSounds(bool samples = true);

} // namespace orrivex::scene::sounds
