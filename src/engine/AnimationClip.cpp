/*
 * Samples keyframed curves, keeps a clip's length and event list usable for playback, and turns
 * running state time into time within the clip.
 */
#include "engine/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace orrivex::engine {

Vec3 TransformCurve::Evaluate(float time) const {
    if (keys.empty()) return Vec3(0.0f);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The search needs keys sorted by time; the exits above guarantee a key on both sides. Keys at
    // 1 and 3 give f = 0.25 at 1.5.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    auto prev = next - 1;
    float span = next->time - prev->time;
    float f = span > 0.0f ? (time - prev->time) / span : 1.0f;
    return glm::mix(prev->value, next->value, f);
}

AnimationClip::AnimationClip(std::string clipName, float length, bool looping)
    : name(std::move(clipName)), loop(looping), length_(1.0f) {
    SetLength(length);
}

void AnimationClip::SetLength(float seconds) { length_ = seconds > 0.0f && std::isfinite(seconds) ? seconds : 1.0f; }

void AnimationClip::AddEvent(float time, std::string functionName) {
    events.push_back({time, std::move(functionName)});
    // Stable, so events at the same time stay in the order they were added.
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

float AnimationClip::ClipTime(float stateTime) const {
    if (loop) return math::Repeat(stateTime, length_);
    return std::clamp(stateTime, 0.0f, length_);
}

} // namespace orrivex::engine
