#include "scene/sounds/SoundBank.h"

#include "engine/AssetCache.h"
#include "scene/sounds/Synth.h"

#include <array>
#include <bit>
#include <cmath>
#include <optional>
#include <string>

namespace orrivex::scene::sounds {

using services::AllSfxTypes;
using services::SfxType;
using services::SfxTypeName;

namespace {

float Note(int semitonesFromA4) { return 440.0f * std::pow(2.0f, float(semitonesFromA4) / 12.0f); }

engine::AudioClipPtr MakeClip(std::string name, std::vector<float> samples, float peak) {
    Synth::Normalize(samples, peak);
    return std::make_shared<engine::AudioClip>(std::move(name), Synth::SampleRate, std::move(samples));
}

std::vector<float> Render(SfxType type) {
    Synth synth(uint32_t(type) * 7919u + 17u);
    std::vector<float> s;
    switch (type) {
    case SfxType::PlayerShoot1: // a deep thud with a puff of air
        synth.Add(s, {Wave::Sine, 170.0f, 55.0f, 0.22f, 0.002f, 0.06f, 0.9f});
        synth.Add(s, {Wave::Noise, 0.0f, 0.0f, 0.06f, 0.001f, 0.015f, 0.35f});
        Synth::LowPass(s, 1800.0f);
        break;
    case SfxType::ButtonClick1: // a short wooden tick
        synth.Add(s, {Wave::Triangle, 1400.0f, 900.0f, 0.05f, 0.001f, 0.012f, 0.8f});
        synth.Add(s, {Wave::Noise, 0.0f, 0.0f, 0.01f, 0.0005f, 0.003f, 0.2f});
        break;
    case SfxType::WeaponShoot1: // the ballista's twang: a plucked string with a woody body
        synth.Add(s, {Wave::Triangle, 330.0f, 300.0f, 0.28f, 0.002f, 0.08f, 0.7f});
        synth.Add(s, {Wave::Saw, 660.0f, 590.0f, 0.18f, 0.002f, 0.04f, 0.25f});
        synth.Add(s, {Wave::Noise, 0.0f, 0.0f, 0.03f, 0.0005f, 0.008f, 0.3f});
        Synth::LowPass(s, 2500.0f);
        break;
    case SfxType::BossSpawn: // a low horn, root and fifth swelling in
        synth.Add(s, {Wave::Saw, Note(-26), Note(-27), 1.3f, 0.18f, 0.9f, 0.6f});
        synth.Add(s, {Wave::Saw, Note(-19), Note(-20), 1.3f, 0.22f, 0.9f, 0.35f});
        synth.Add(s, {Wave::Sine, Note(-38), Note(-38), 1.3f, 0.2f, 1.0f, 0.5f});
        Synth::LowPass(s, 900.0f);
        break;
    case SfxType::CrateOpen: // a creak and a bright pop
        synth.Add(s, {Wave::Noise, 0.0f, 0.0f, 0.14f, 0.01f, 0.05f, 0.4f});
        Synth::LowPass(s, 1200.0f);
        synth.Add(s, {Wave::Sine, 520.0f, 980.0f, 0.18f, 0.003f, 0.07f, 0.6f, 0.06f});
        break;
    case SfxType::CrateSpawn: // a crate landing: thud and a little bell
        synth.Add(s, {Wave::Sine, 130.0f, 70.0f, 0.2f, 0.002f, 0.05f, 0.8f});
        synth.Add(s, {Wave::Sine, Note(15), Note(15), 0.35f, 0.003f, 0.12f, 0.25f, 0.05f});
        break;
    case SfxType::EnemySpawn: // a soft whoosh
        synth.Add(s, {Wave::Noise, 0.0f, 0.0f, 0.35f, 0.12f, 0.12f, 0.5f});
        Synth::LowPass(s, 700.0f);
        break;
    case SfxType::Purchased: // a coin: two quick bright notes
        synth.Add(s, {Wave::Sine, Note(14), Note(14), 0.12f, 0.002f, 0.05f, 0.6f});
        synth.Add(s, {Wave::Sine, Note(19), Note(19), 0.35f, 0.002f, 0.12f, 0.6f, 0.07f});
        break;
    case SfxType::Merge: { // a sparkle rising up an arpeggio
        const std::array<int, 5> steps{7, 11, 14, 19, 23};
        for (size_t i = 0; i < steps.size(); ++i)
            synth.Add(s, {Wave::Sine, Note(steps[i]), Note(steps[i]), 0.3f, 0.002f, 0.09f, 0.4f, 0.045f * float(i)});
        break;
    }
    case SfxType::Spin: // the wheel's tick
        synth.Add(s, {Wave::Square, 2100.0f, 1800.0f, 0.025f, 0.0005f, 0.006f, 0.6f});
        break;
    case SfxType::Reward: { // a chime: a major chord struck one note after another
        const std::array<int, 4> chord{3, 7, 10, 15};
        for (size_t i = 0; i < chord.size(); ++i)
            synth.Add(s, {Wave::Sine, Note(chord[i]), Note(chord[i]), 0.9f, 0.003f, 0.3f, 0.45f, 0.06f * float(i)});
        break;
    }
    case SfxType::None: break;
    }
    return s;
}

} // namespace

engine::AudioClipPtr BuildSound(SfxType type) { return MakeClip(std::string(SfxTypeName(type)), Render(type), 0.8f); }

services::AudioDictionary BuildSoundTable() {
    services::AudioDictionary table;
    for (SfxType type : AllSfxTypes) table.Set(type, BuildSound(type));
    return table;
}

engine::AudioClipPtr BuildBackgroundTune() {
    // Eight bars at 84 beats a minute over C, G, A minor, F (twice), a melody on a soft triangle, a sine
    // bass on each bar's first and third beat and quiet chord tones under both.
    constexpr float beat = 60.0f / 84.0f;
    constexpr int bars = 8;
    const std::array<std::array<int, 3>, 4> chords{{{-9, -5, -2}, {-2, 2, 5}, {0, 3, 7}, {-4, 0, 3}}};
    const std::array<int, 4> roots{-21, -14, -12, -16};
    // Melody: four notes a bar (semitones from A4; 99 is a rest), a question in bars 1-4 and its answer.
    const std::array<std::array<int, 4>, bars> melody{{{3, 7, 10, 7},
                                                       {5, 2, 99, -2},
                                                       {3, 7, 12, 10},
                                                       {8, 7, 3, 99},
                                                       {10, 7, 3, 7},
                                                       {5, 10, 14, 10},
                                                       {12, 10, 7, 3},
                                                       {0, 3, 99, 99}}};
    Synth synth(12345u);
    std::vector<float> s;
    for (int bar = 0; bar < bars; ++bar) {
        const float t0 = float(bar) * 4.0f * beat;
        const auto& chord = chords[size_t(bar % 4)];
        for (int b : {0, 2})
            synth.Add(s, {Wave::Sine, Note(roots[size_t(bar % 4)]), Note(roots[size_t(bar % 4)]), beat * 2.0f, 0.01f,
                          0.9f, 0.5f, t0 + float(b) * beat});
        for (int n : chord)
            synth.Add(s, {Wave::Triangle, Note(n - 12), Note(n - 12), beat * 4.0f, 0.25f, 2.5f, 0.08f, t0});
        for (size_t i = 0; i < 4; ++i) {
            const int n = melody[size_t(bar)][i];
            if (n == 99) continue;
            synth.Add(s, {Wave::Triangle, Note(n), Note(n), beat * 1.6f, 0.01f, 0.45f, 0.3f, t0 + float(i) * beat});
        }
    }
    Synth::LowPass(s, 3000.0f);
    const size_t loopLength = size_t(std::lround(float(bars) * 4.0f * beat * Synth::SampleRate));
    // Fold the ringing tail over the start so the loop joins without a jump.
    for (size_t i = loopLength; i < s.size(); ++i) s[i - loopLength] += s[i];
    s.resize(loopLength);
    return MakeClip("BackgroundTune", std::move(s), 0.5f);
}

namespace {

// Samples are stored as the machine holds them.
static_assert(std::endian::native == std::endian::little);

void EncodeClip(engine::ByteWriter& w, const engine::AudioClip& clip) {
    w.Text(clip.name());
    w.U32(uint32_t(clip.frequency()));
    w.U64(clip.sampleCount());
    w.Bytes(clip.samples().data(), clip.sampleCount() * sizeof(float));
}

engine::AudioClipPtr DecodeClip(engine::ByteReader& r, size_t limit) {
    std::string name = r.Text();
    const int frequency = int(r.U32());
    const uint64_t count = r.U64();
    if (!r.ok() || count > limit / 4) return nullptr;
    std::vector<float> samples(count);
    if (!r.Bytes(samples.data(), count * sizeof(float))) return nullptr;
    return std::make_shared<engine::AudioClip>(std::move(name), frequency, std::move(samples));
}

std::optional<GameSounds> Decode(std::span<const uint8_t> bytes) {
    engine::ByteReader r(bytes);
    GameSounds out;
    out.tune = DecodeClip(r, bytes.size());
    if (!out.tune) return std::nullopt;
    for (SfxType type : AllSfxTypes) {
        engine::AudioClipPtr clip = DecodeClip(r, bytes.size());
        if (!clip || clip->name() != SfxTypeName(type)) return std::nullopt;
        out.table.Set(type, std::move(clip));
    }
    if (!r.AtEnd()) return std::nullopt;
    return out;
}

} // namespace

GameSounds BuildGameSounds(bool samples) {
    const engine::AssetCache* cache = samples ? engine::AssetCache::Instance : nullptr;
    if (cache) {
        if (auto stored = cache->Read("sounds", "sounds")) {
            if (auto sounds = Decode(*stored)) return std::move(*sounds);
        }
    }
    std::optional<Synth::LengthsOnly> lengthsOnly;
    if (!samples) lengthsOnly.emplace();
    GameSounds out{BuildBackgroundTune(), BuildSoundTable()};
    if (cache) {
        engine::ByteWriter w;
        EncodeClip(w, *out.tune);
        for (SfxType type : AllSfxTypes) EncodeClip(w, **out.table.Find(type));
        cache->Write("sounds", "sounds", w.bytes());
    }
    return out;
}

} // namespace orrivex::scene::sounds
