// Plays the game's sound effects and its background music, obeying the player's two switches in the
// preferences store. Each effect kind has a sound source of its own, so different effects overlap
// and a repeated effect starts over on its own source. The switches are read at every call, so the
// settings screen needs no notification for effects; the music never stops, it is only muted, so
// switching it back on resumes it where it has got to.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/audio/AudioSource.h"
#include "services/audio/AudioDictionary.h"

#include <set>
#include <unordered_map>

namespace orrivex::services {

class AudioController : public engine::Component {
public:
    static inline AudioController* Instance = nullptr;

    // The table is the scene's and must be there at creation, when the sources are made.
    explicit AudioController(services::AudioDictionary audioArray = {});
    ~AudioController() override;

    services::AudioDictionary AudioArray;
    // The music player: the object's first sound source, set up by the scene before this controller.
    engine::Ref<engine::AudioSource> bgmSource;
    std::unordered_map<SfxType, engine::Ref<engine::AudioSource>> sourceDict;

    void Awake() override;
    void Start() override;

    void Play(SfxType sfxType, float volume, float pitch);
    // Plays a caller's own source (the ballistas' shots) when sound is on.
    void Play(engine::AudioSource* source, float volume);
    // Applies the music switch again after the settings screen changed it.
    void SetMusicEnabled();

    // Only 1 is on for sound; for music anything but 0 is on. A missing key reads 0.
    static bool SoundEnabled();
    static bool MusicEnabled();

private:
    std::set<SfxType> reportedMissing_;
};

} // namespace orrivex::services
