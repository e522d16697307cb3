/*
 * Stateless helpers for clock texts, easing, weighted choice and distances on screen. The time
 * getters all go through WholeSeconds, so hours, minutes and seconds are cut from the same
 * truncated value. The random source and the pointer probe are global instances that may be null,
 * and both callers check for that.
 */
#include "core/util/Utils.h"

#include "core/util/UiPointerProbe.h"
#include "engine/Log.h"
#include "engine/Random.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

namespace orrivex::core {

int Utils::WholeSeconds(float d) {
    // A plain cast of NaN or of a value beyond int is undefined; durations that large only come from
    // a broken clock, so they saturate.
    if (std::isnan(d)) return 0;
    // The bound is 2^31 because INT_MAX itself has no exact float value.
    if (d >= 2147483648.0f) return INT_MAX;
    if (d <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(d);
}

int Utils::GetHoursOfTime(float d) { return WholeSeconds(d) / 3600; }
// 3725 s leaves 125 after the whole hour, which gives 2 minutes; the seconds are 3725 % 60 = 5.
int Utils::GetMinutesOfTime(float d) { return WholeSeconds(d) % 3600 / 60; }
int Utils::GetSecondsOfTime(float d) { return WholeSeconds(d) % 60; }

std::string Utils::TwoDigits(int value) {
    // Like a "00" pattern: the sign stays in front of the padded digits ("-05").
    if (value < 0) return fmt::format("-{:02}", -static_cast<long long>(value));
    return fmt::format("{:02}", value);
}

std::string Utils::GetMinutesFormatted(float d) { return TwoDigits(GetMinutesOfTime(d)); }
std::string Utils::GetSecondsFormatted(float d) { return TwoDigits(GetSecondsOfTime(d)); }

float Utils::SinLerp(float start, float end, float t) {
    float f = std::sin(t * std::numbers::pi_v<float> * 0.5f);
    f = std::clamp(f, 0.0f, 1.0f);
    return start + (end - start) * f;
}

int Utils::WeightedRandom(std::span<const float> weights) {
    if (!engine::Random::Instance) {
        engine::Log::Error("Utils.WeightedRandom: no random source");
        return -1;
    }
    return WeightedRandom(weights, engine::Random::Instance->Value());
}

// With weights 0.2, 0.3, 0.5 and r = 0.4 the sums run 0.2, 0.5, so index 1 is returned. r is
// compared with the raw sum, not scaled to the total.
int Utils::WeightedRandom(std::span<const float> weights, float r) {
    float sum = 0.0f;
    for (size_t i = 0; i < weights.size(); ++i) {
        sum += weights[i];
        if (sum >= r) return static_cast<int>(i);
    }
    return -1;
}

// Height is the unit, so y stays and x is stretched about the centre: for w = 200 and h = 100, x =
// 0 becomes -0.5, 0.5 stays and 1 becomes 1.5. h must not be zero.
glm::vec2 Utils::ToSquareAspect(float x, float y, float w, float h) { return {((h - w) / 2.0f + x * w) / h, y}; }

float Utils::CalculateViewportDistance(glm::vec2 a, glm::vec2 b, float w, float h) {
    return glm::distance(ToSquareAspect(a.x, a.y, w, h), ToSquareAspect(b.x, b.y, w, h));
}

glm::vec2 Utils::OffsetPointToSquareAspect(glm::vec3 pos, float w, float h) {
    return ToSquareAspect(pos.x, pos.y, w, h);
}

bool Utils::IsTouchOverUi() { return UiPointerProbe::Instance && UiPointerProbe::Instance->IsPointerOverUi(); }

} // namespace orrivex::core
