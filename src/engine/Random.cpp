#include "engine/Random.h"

namespace orrivex::engine {

uint32_t Random::EffectsSeed(uint32_t seed) {
    // A 32-bit hash finaliser over the seed with a fixed offset: neighbouring seeds give unrelated
    // effect seeds.
    uint32_t x = seed + 0x9E3779B9u;
    x = (x ^ (x >> 16)) * 0x85EBCA6Bu;
    x = (x ^ (x >> 13)) * 0xC2B2AE35u;
    return x ^ (x >> 16);
}

Random& Random::ForEffects() {
    if (Effects) return *Effects;
    static Random spare(EffectsSeed(5489u));
    return spare;
}

float Random::Value() {
    // 24 bits of the draw, scaled so that 1.0 itself can come out.
    return float(engine_() >> 8) / float((1u << 24) - 1);
}

float Random::Range(float min, float max) {
    if (max < min) std::swap(min, max);
    return min + (max - min) * Value();
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    std::uniform_int_distribution<int64_t> dist(min, int64_t(max) - 1);
    return int(dist(engine_));
}

} // namespace orrivex::engine
