// The shape of an animation state machine, shared by every animator that plays it: parameters with
// their defaults, and layers of named states joined by transitions. Transitions wait for their
// conditions (a trigger, a bool, a number compared with a threshold) and, when they have one, for an
// exit time; the transitions of a layer's "any state" apply whatever state it is in. Built in code with
// AnimatorControllerBuilder; an Animator holds the running values.
#pragma once

#include "engine/AnimationClip.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orrivex::engine {

// The short-name hash of a state or parameter name. Stable across runs and builds.
int StringToHash(std::string_view name);

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    int hash = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class ConditionMode {
    If,       // bool true, or trigger set
    IfNot,    // bool false
    Greater,  // float or int above the threshold
    Less,     // float or int below the threshold
    Equals,   // int equal to the threshold
    NotEqual, // int not equal to the threshold
};

struct AnimatorCondition {
    int parameterHash = 0;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.0f;
};

struct AnimatorTransition {
    int destination = -1; // state index in the layer
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;            // normalized time of the source state
    float duration = 0.0f;            // seconds during which both states play
    float offset = 0.0f;              // normalized time the destination starts at
    bool canTransitionToSelf = false; // any-state transitions only
};

struct AnimatorState {
    std::string name;
    int hash = 0;         // of the name
    int fullPathHash = 0; // of "Layer.Name"
    std::shared_ptr<AnimationClip> clip;
    float speed = 1.0f;
    int speedParameterHash = 0; // a float parameter multiplying the speed; 0 for none
    std::vector<AnimatorTransition> transitions;
};

struct AnimatorLayer {
    std::string name;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;
    int defaultState = 0;

    int FindState(int hash) const; // -1 when absent
};

class AnimatorController {
public:
    explicit AnimatorController(std::string name = {}) : name(std::move(name)) {}

    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    const AnimatorParameter* FindParameter(int hash) const;
    int ParameterIndex(int hash) const; // -1 when absent
    // Every distinct clip, in the order the states first use them.
    std::vector<std::shared_ptr<AnimationClip>> clips() const;
};

} // namespace orrivex::engine
