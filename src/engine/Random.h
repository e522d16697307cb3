// The one seedable random source of the game. Float ranges include both ends; integer ranges
// exclude the maximum.
#pragma once

#include <cstdint>
#include <random>

namespace orrivex::engine {

class Random {
public:
    static inline Random* Instance = nullptr;

    explicit Random(uint32_t seed = 5489u) : engine_(seed) {}
    void Seed(uint32_t seed) { engine_.seed(seed); }

    float Value();                     // 0..1 inclusive
    float Range(float min, float max); // min..max inclusive
    int Range(int min, int max);       // min..max-1; min when max <= min
    uint32_t NextUInt() { return engine_(); }

private:
    std::mt19937 engine_;
};

} // namespace orrivex::engine
