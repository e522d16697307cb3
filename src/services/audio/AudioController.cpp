/*
 * Plays effects and music through sound sources on its own object, guarded by two stored switches.
 * Awake adds one source per table entry, and Start takes the object's first source as the music,
 * so the scene's music source must be there before Awake runs. Effects check their switch when
 * played; SetMusicEnabled has to be called for a changed music switch to take effect.
 */
#include "services/audio/AudioController.h"

#include "core/data/GameDataController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Preferences.h"

namespace orrivex::services {

using core::GameDataController;

namespace {

// A missing preferences store reads as 0, just like a missing key, so both switches count as off.
int ReadSwitch(const char* key) {
    const engine::Preferences* prefs = engine::Preferences::Instance;
    return prefs ? prefs->GetInt(key, 0) : 0;
}

} // namespace

bool AudioController::SoundEnabled() { return ReadSwitch(GameDataController::SoundEnabledKey) == 1; }
bool AudioController::MusicEnabled() { return ReadSwitch(GameDataController::MusicEnabledKey) != 0; }

AudioController::AudioController(services::AudioDictionary audioArray) : AudioArray(std::move(audioArray)) {
    Instance = this;
}

AudioController::~AudioController() {
    if (Instance == this) Instance = nullptr;
}

void AudioController::Awake() {
    for (const auto& [type, clip] : AudioArray) {
        auto& source = gameObject().AddComponent<engine::AudioSource>();
        source.clip = clip;
        sourceDict[type] = engine::Ref<engine::AudioSource>(source);
    }
}

void AudioController::Start() {
    engine::AudioSource* first = gameObject().GetComponent<engine::AudioSource>();
    // Without a music source of its own the first source would be an effect's; leave music out then.
    for (const auto& [type, source] : sourceDict)
        if (source == first) first = nullptr;
    if (!first) {
        engine::Log::Warning("AudioController on \"{}\" has no music source", gameObject().name);
        return;
    }
    bgmSource = engine::Ref<engine::AudioSource>(first);
    // Muted before it starts, so nothing is heard when the switch is off.
    first->mute = !MusicEnabled();
    first->Play();
}

void AudioController::Play(SfxType sfxType, float volume, float pitch) {
    if (!SoundEnabled()) return;
    auto it = sourceDict.find(sfxType);
    // The clip is read from the table at each call, so one replaced after Awake is used. A kind
    // added after Awake has no source and is reported as missing.
    const engine::AudioClipPtr* clip = AudioArray.Find(sfxType);
    engine::AudioSource* source = it == sourceDict.end() ? nullptr : it->second.Get();
    if (!source || !clip) {
        // Said once per kind: a tap sound missing from the table would otherwise fill the log.
        if (reportedMissing_.insert(sfxType).second)
            engine::Log::Warning("No sound for the effect {}", SfxTypeName(sfxType));
        return;
    }
    source->clip = *clip;
    source->pitch = pitch;
    source->volume = volume;
    source->Play();
}

// Clip and pitch stay as the caller set them; only the volume is changed.
void AudioController::Play(engine::AudioSource* source, float volume) {
    if (!source || !SoundEnabled()) return;
    source->volume = volume;
    source->Play();
}

void AudioController::SetMusicEnabled() {
    // Nothing happens when Start found no music source.
    if (engine::AudioSource* music = bgmSource.Get()) music->mute = !MusicEnabled();
}

} // namespace orrivex::services
