#include "engine/Random.h"

namespace orrivex::engine {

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
