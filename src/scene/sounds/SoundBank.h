// The game's sounds, made at start-up: one clip per sound-effect kind and the looping background tune.
// Short and soft effects (a wooden twang for a ballista, a thud for the player's bolt, a sparkle for a
// merge, a chime for rewards, a low horn for a boss) and a calm tune in a major key.
#pragma once

#include "engine/audio/AudioClip.h"
#include "services/audio/AudioDictionary.h"

namespace orrivex::scene::sounds {

// A clip for every kind in AllSfxTypes.
util::AudioDictionary BuildSoundTable();
engine::AudioClipPtr BuildSound(SfxType type);
// Loops seamlessly: notes that ring past the end are folded back onto the start.
engine::AudioClipPtr BuildBackgroundTune();
// The music source's volume: the tune stays well under the battle's effects.
inline constexpr float MusicVolume = 0.05f;

} // namespace orrivex::scene::sounds
