// Plays an AnimatorController on its object: the running state of each layer, the transitions between
// states, the parameters and triggers that drive them, the events of the clips (delivered as
// OnAnimationEvent to the object's enabled components) and the transform curves of the playing clips.
//
// The animator advances in the late per-frame phase, after every Update and the routines, with scaled
// game time (unscaled when useUnscaledTime is set) times `speed`. So a trigger set during Update or by
// a routine is taken by this frame's evaluation, and what the animator reports during the next
// Update is the state after it. A trigger stays set until a transition consumes it or ResetTrigger.
//
// Normalized time counts loops: 1.5 is half way through the second pass of a looping state, and a
// state that does not loop keeps counting past 1 while it holds its last pose.
// Disabling the object (or the animator) and enabling it again starts over from the default states
// with the parameters at their defaults, as a pooled object expects.
#pragma once

#include "engine/AnimatorController.h"
#include "engine/Component.h"

#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orrivex::engine {

struct AnimatorStateInfo {
    int shortNameHash = 0;
    int fullPathHash = 0;
    float normalizedTime = 0.0f;
    float length = 0.0f; // seconds one pass takes at the current speed
    float speed = 1.0f;
    bool loop = false;

    // By short name ("Walk") or by layer path ("Base Layer.Walk").
    bool IsName(std::string_view name) const;
};

class Animator : public Component {
public:
    struct Value {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };

    static int StringToHash(std::string_view name) { return engine::StringToHash(name); }
    static constexpr float KeepTime = -std::numeric_limits<float>::infinity();

    float speed = 1.0f;
    bool useUnscaledTime = false;

    void SetController(std::shared_ptr<AnimatorController> controller);
    const std::shared_ptr<AnimatorController>& controller() const { return controller_; }
    // The controller's clips, in the order its states first use them.
    std::vector<std::shared_ptr<AnimationClip>> clips() const;
    int layerCount() const;

    // Parameters by name or by StringToHash of the name. A parameter the controller lacks, or one of
    // another type, is logged once and reads as 0 / false.
    void SetTrigger(std::string_view name) {
        SetValue(StringToHash(name), AnimatorParameterType::Trigger, Value{0, 0, true}, name);
    }
    void SetTrigger(int hash) { SetValue(hash, AnimatorParameterType::Trigger, Value{0, 0, true}, {}); }
    void ResetTrigger(std::string_view name) {
        SetValue(StringToHash(name), AnimatorParameterType::Trigger, Value{}, name);
    }
    void ResetTrigger(int hash) { SetValue(hash, AnimatorParameterType::Trigger, Value{}, {}); }
    bool IsTriggerSet(std::string_view name) const {
        return GetValue(StringToHash(name), AnimatorParameterType::Trigger, name).b;
    }
    bool IsTriggerSet(int hash) const { return GetValue(hash, AnimatorParameterType::Trigger, {}).b; }
    void SetBool(std::string_view name, bool v) {
        SetValue(StringToHash(name), AnimatorParameterType::Bool, Value{0, 0, v}, name);
    }
    void SetBool(int hash, bool v) { SetValue(hash, AnimatorParameterType::Bool, Value{0, 0, v}, {}); }
    bool GetBool(std::string_view name) const {
        return GetValue(StringToHash(name), AnimatorParameterType::Bool, name).b;
    }
    bool GetBool(int hash) const { return GetValue(hash, AnimatorParameterType::Bool, {}).b; }
    void SetFloat(std::string_view name, float v) {
        SetValue(StringToHash(name), AnimatorParameterType::Float, Value{v, 0, false}, name);
    }
    void SetFloat(int hash, float v) { SetValue(hash, AnimatorParameterType::Float, Value{v, 0, false}, {}); }
    float GetFloat(std::string_view name) const {
        return GetValue(StringToHash(name), AnimatorParameterType::Float, name).f;
    }
    float GetFloat(int hash) const { return GetValue(hash, AnimatorParameterType::Float, {}).f; }
    void SetInteger(std::string_view name, int v) {
        SetValue(StringToHash(name), AnimatorParameterType::Int, Value{0, v, false}, name);
    }
    void SetInteger(int hash, int v) { SetValue(hash, AnimatorParameterType::Int, Value{0, v, false}, {}); }
    int GetInteger(std::string_view name) const {
        return GetValue(StringToHash(name), AnimatorParameterType::Int, name).i;
    }
    int GetInteger(int hash) const { return GetValue(hash, AnimatorParameterType::Int, {}).i; }

    // Switches the layer to the state at once, ending any transition. A layer below 0 means the first
    // layer that has the state. With KeepTime a state that is already playing carries on and any
    // other starts at 0. An unknown state is logged and changes nothing.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = KeepTime);
    void Play(int stateHash, int layer = -1, float normalizedTime = KeepTime);
    // Blends into the state over `seconds`, starting it at `normalizedTime`.
    void CrossFade(std::string_view stateName, float seconds, int layer = -1, float normalizedTime = 0.0f);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The state being blended into; empty while no transition runs.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    bool HasState(int layer, int stateHash) const;

    // Moves the animation on by `dt` seconds (before `speed`); the late per-frame call does this.
    void Advance(float dt);

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Playing {
        int state = -1;
        float time = 0.0f;     // seconds into the state, counting loops
        float previous = 0.0f; // time before the last advance
        bool fresh = true;     // entered since the last advance: events at the start time are due
    };
    struct Sample {
        const TransformCurve* curve;
        Vec3 value;
        Quat rotation; // of a LocalEulerAngles value, worked out once
    };
    // What the layer's curves last gave: the clips and their times it was sampled at, and the values.
    // A clip's curves are read again when their list changes; keys changed in place are not looked for.
    struct Sampled {
        const AnimationClip* current = nullptr;
        const AnimationClip* next = nullptr;
        const TransformCurve* curves = nullptr;
        const TransformCurve* nextCurves = nullptr;
        size_t count = 0, nextCount = 0;
        float time = 0.0f, nextTime = 0.0f, weight = 0.0f;
        std::vector<Sample> samples;
    };
    struct LayerRun {
        Playing current;
        Playing next;
        bool inTransition = false;
        float elapsed = 0.0f;
        float duration = 0.0f;
        uint32_t generation = 0; // bumped on every state change, so an event handler's Play is noticed
        Sampled sampled;
    };

    void ResetToDefaults();
    int FindParameter(int hash, AnimatorParameterType type, std::string_view name) const;
    void SetValue(int hash, AnimatorParameterType type, Value value, std::string_view name);
    Value GetValue(int hash, AnimatorParameterType type, std::string_view name) const;
    int ResolveLayer(int layer, int stateHash) const;
    const AnimatorState& StateOf(size_t layer, const Playing& p) const;
    float EffectiveSpeed(const AnimatorState& state) const;
    AnimatorStateInfo Info(size_t layer, const Playing& p) const;
    void Enter(Playing& p, size_t layer, int state, float normalizedTime);
    // Returns false when the animator or its layer changed under an event handler.
    bool AdvancePlaying(size_t layer, Playing& p, float dt);
    bool FireEvents(size_t layer, const AnimationClip& clip, float from, float to, bool includeFrom);
    void EvaluateTransitions(size_t layer);
    bool ConditionsHold(const AnimatorTransition& t) const;
    bool ExitTimeReached(size_t layer, const AnimatorTransition& t) const;
    void StartTransition(size_t layer, const AnimatorTransition& t);
    void ApplyCurves(size_t layer);
    Transform* CurveTarget(const std::string& path);
    void WarnOnce(int hash, const std::string& message) const;

    std::shared_ptr<AnimatorController> controller_;
    std::vector<LayerRun> layers_;
    std::vector<Value> values_;
    // The objects the curves move, by path: an animator moves a handful, found again when one goes.
    std::vector<std::pair<std::string, Ref<GameObject>>> curveTargets_;
    mutable std::set<int> warned_;
    bool needsReset_ = false;
};

} // namespace orrivex::engine
