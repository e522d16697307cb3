// Builds an AnimatorController in code, in the order a designer would lay it out:
//
//   auto controller = AnimatorControllerBuilder("Enemy")
//       .Float("WalkSpeed", 1.0f)
//       .State("Walk", 1.0f, true).SpeedParameter("WalkSpeed")
//       .State("HitGround", 1.4f).Event(0.7f, "HitCastle")
//       .Transition("Walk", "HitGround").OnTrigger("Walk2HitGround").Duration(0.15f)
//       .Transition("HitGround", "Walk").ExitTime(1.0f).Duration(0.2f)
//       .AnyState("Death1").OnTrigger("Death1").Duration(0.1f)
//       .Build();
//
// State modifiers (Speed, SpeedParameter, Event, Curve, Default) apply to the last state added;
// transition modifiers (OnTrigger, When, ExitTime, Duration, Offset, ToSelf) to the last transition.
// The first state of a layer is its default. Names are resolved at Build, so a transition may name a
// state added later; a trigger named by OnTrigger is declared on first use. Mistakes (an unknown
// state, a modifier with nothing to modify) are logged as errors and the piece is left out.
#pragma once

#include "engine/AnimatorController.h"

#include <memory>
#include <string>
#include <vector>

namespace orrivex::engine {

class AnimatorControllerBuilder {
public:
    explicit AnimatorControllerBuilder(std::string name);

    AnimatorControllerBuilder& Float(const std::string& name, float defaultValue = 0.0f);
    AnimatorControllerBuilder& Int(const std::string& name, int defaultValue = 0);
    AnimatorControllerBuilder& Bool(const std::string& name, bool defaultValue = false);
    AnimatorControllerBuilder& Trigger(const std::string& name);

    // Starts another layer; states before the first call go to "Base Layer".
    AnimatorControllerBuilder& Layer(const std::string& name);

    AnimatorControllerBuilder& State(const std::string& name, float length, bool loop = false);
    // A state playing a clip that other states or controllers share.
    AnimatorControllerBuilder& State(const std::string& name, std::shared_ptr<AnimationClip> clip);
    AnimatorControllerBuilder& Speed(float speed);
    AnimatorControllerBuilder& SpeedParameter(const std::string& floatParameter);
    AnimatorControllerBuilder& Event(float time, const std::string& functionName);
    AnimatorControllerBuilder& Curve(const std::string& path, CurveProperty property, std::vector<Keyframe> keys);
    AnimatorControllerBuilder& Default();

    AnimatorControllerBuilder& Transition(const std::string& from, const std::string& to);
    AnimatorControllerBuilder& AnyState(const std::string& to);
    AnimatorControllerBuilder& OnTrigger(const std::string& trigger);
    AnimatorControllerBuilder& When(const std::string& parameter, ConditionMode mode, float threshold = 0.0f);
    AnimatorControllerBuilder& ExitTime(float normalizedTime);
    AnimatorControllerBuilder& Duration(float seconds);
    AnimatorControllerBuilder& Offset(float normalizedTime);
    AnimatorControllerBuilder& ToSelf(bool allowed = true);

    std::shared_ptr<AnimatorController> Build();

private:
    struct PendingCondition {
        std::string parameter;
        ConditionMode mode;
        float threshold;
    };
    struct PendingTransition {
        size_t layer;
        bool anyState;
        std::string from;
        std::string to;
        std::vector<PendingCondition> conditions;
        AnimatorTransition shape;
    };

    AnimatorControllerBuilder& AddParameter(const std::string& name, AnimatorParameterType type, float f, int i,
                                            bool b);
    AnimatorState* LastState(const char* modifier);
    PendingTransition* LastTransition(const char* modifier);
    AnimatorLayer& CurrentLayer() { return controller_->layers.back(); }

    std::shared_ptr<AnimatorController> controller_;
    std::vector<PendingTransition> transitions_;
    bool lastWasTransition_ = false;
};

} // namespace orrivex::engine
