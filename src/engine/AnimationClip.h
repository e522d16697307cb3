// One animation: its length, whether it loops, the events it sends at set times, and optional curves
// that move transforms under the animated object so a model visibly does something. A clip is shared
// by every animator whose controller uses it, so an event added at run time reaches all of them.
#pragma once

#include "engine/MathTypes.h"

#include <string>
#include <vector>

namespace orrivex::engine {

class Transform;

struct AnimationEvent {
    float time = 0.0f;        // seconds into the clip
    std::string functionName; // delivered to OnAnimationEvent of the object's components
};

enum class CurveProperty { LocalPosition, LocalEulerAngles, LocalScale };

struct Keyframe {
    float time = 0.0f; // seconds into the clip
    Vec3 value{0.0f};
};

// Keyframes are interpolated linearly and held flat before the first and after the last one.
struct TransformCurve {
    std::string path; // '/' path from the animated object; empty for the object itself
    CurveProperty property = CurveProperty::LocalPosition;
    std::vector<Keyframe> keys;

    Vec3 Evaluate(float time) const;
};

class AnimationClip {
public:
    AnimationClip(std::string name, float length, bool loop = false);

    std::string name;
    bool loop;
    std::vector<AnimationEvent> events;
    std::vector<TransformCurve> curves;

    // Never 0: a clip given no length lasts a second, as an empty state would.
    float length() const { return length_; }
    void SetLength(float seconds);

    void AddEvent(float time, std::string functionName);
    // The clip time that `stateTime` seconds of playing reach: wrapped when looping, held at the end
    // otherwise.
    float ClipTime(float stateTime) const;

private:
    float length_;
};

} // namespace orrivex::engine
