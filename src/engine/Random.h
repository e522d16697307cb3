// A seedable random source. Float ranges include both ends; integer ranges exclude the maximum.
//
// The game has two: `Instance`, which everything the game plays and keeps draws from, and `Effects`,
// which only what is shown draws from (particles, the drift of floating numbers, where a hit's sparks
// appear). Both are seeded from the run's seed, so a seeded run is the same run every time; and since
// nothing the game keeps reads the effects' stream, drawing more, less or nothing at all on screen never
// moves the game's own.
#pragma once

#include <cstdint>
#include <random>

namespace orrivex::engine {

class Random {
public:
    static inline Random* Instance = nullptr;
    static inline Random* Effects = nullptr;

    // The effects' seed for a run seeded with `seed`: another stream than the game's, from the same seed.
    static uint32_t EffectsSeed(uint32_t seed);
    // `Effects`, or without a running game a stream of their own that no game draws from either.
    static Random& ForEffects();

    explicit Random(uint32_t seed = 5489u) : engine_(seed) {}
    void Seed(uint32_t seed) { engine_.seed(seed); }

    float Value();                     // 0..1 inclusive
    float Range(float min, float max); // min..max inclusive
    int Range(int min, int max);       // min..max-1; min when max <= min
    uint32_t NextUInt() { return engine_(); }
    // Moves on as `draws` calls of Value or the float Range would, without working them out.
    void Skip(unsigned draws) { engine_.discard(draws); }

private:
    std::mt19937 engine_;
};

} // namespace orrivex::engine
