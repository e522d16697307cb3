/*
 * Fills one controller through chained calls, then joins its states in Build. Parameters and
 * states go into the controller at once, while transitions wait in transitions_ with the names of
 * their ends and conditions, because those may be declared later. The flag lastWasTransition_
 * records whether a transition or a state came last, and LastState and LastTransition use it to
 * refuse a modifier that does not fit. Build turns the names into indices and hashes and hands out
 * the controller that was filled, not a copy.
 */
#include "engine/AnimatorControllerBuilder.h"

#include "engine/Log.h"

#include <algorithm>

namespace orrivex::engine {

AnimatorControllerBuilder::AnimatorControllerBuilder(std::string name)
    : controller_(std::make_shared<AnimatorController>(std::move(name))) {
    // CurrentLayer takes the back of this vector, so there must be a layer before the first State
    // call.
    controller_->layers.push_back(AnimatorLayer{"Base Layer", {}, {}, 0});
}

AnimatorControllerBuilder& AnimatorControllerBuilder::AddParameter(const std::string& name, AnimatorParameterType type,
                                                                   float f, int i, bool b) {
    int hash = StringToHash(name);
    // The first declaration stands: a second one with the same name changes neither the type nor
    // the default.
    if (controller_->FindParameter(hash)) {
        Log::Error("Animator controller \"{}\": parameter \"{}\" is declared twice", controller_->name, name);
        return *this;
    }
    controller_->parameters.push_back({name, hash, type, f, i, b});
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Float(const std::string& name, float v) {
    return AddParameter(name, AnimatorParameterType::Float, v, 0, false);
}
AnimatorControllerBuilder& AnimatorControllerBuilder::Int(const std::string& name, int v) {
    return AddParameter(name, AnimatorParameterType::Int, 0.0f, v, false);
}
AnimatorControllerBuilder& AnimatorControllerBuilder::Bool(const std::string& name, bool v) {
    return AddParameter(name, AnimatorParameterType::Bool, 0.0f, 0, v);
}
AnimatorControllerBuilder& AnimatorControllerBuilder::Trigger(const std::string& name) {
    return AddParameter(name, AnimatorParameterType::Trigger, 0.0f, 0, false);
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Layer(const std::string& name) {
    // The base layer takes the new name only while it is untouched. Once it has a state or a
    // pending transition, or another layer exists, a new layer is appended and later states go
    // there.
    if (CurrentLayer().states.empty() && controller_->layers.size() == 1 && transitions_.empty())
        CurrentLayer().name = name; // the base layer, named
    else controller_->layers.push_back(AnimatorLayer{name, {}, {}, 0});
    lastWasTransition_ = false;
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::State(const std::string& name, float length, bool loop) {
    return State(name, std::make_shared<AnimationClip>(name, length, loop));
}

AnimatorControllerBuilder& AnimatorControllerBuilder::State(const std::string& name,
                                                            std::shared_ptr<AnimationClip> clip) {
    AnimatorLayer& layer = CurrentLayer();
    int hash = StringToHash(name);
    // Names need to be unique only within their layer; the same state name may appear again in
    // another one.
    if (layer.FindState(hash) >= 0) {
        Log::Error("Animator controller \"{}\": state \"{}\" is declared twice in layer \"{}\"", controller_->name,
                   name, layer.name);
        return *this;
    }
    // A null clip is replaced by a one-second clip of the state's name, since Event and Curve use
    // the clip without checking it.
    if (!clip) clip = std::make_shared<AnimationClip>(name, 1.0f);
    AnimatorState state;
    state.name = name;
    state.hash = hash;
    state.clip = std::move(clip);
    layer.states.push_back(std::move(state));
    lastWasTransition_ = false;
    return *this;
}

// Gives the state that a modifier applies to, or logs and returns null, which the callers take as
// nothing to do. The pointer leads into the layer's vector, so it must not be kept past the next
// State call.
AnimatorState* AnimatorControllerBuilder::LastState(const char* modifier) {
    if (lastWasTransition_ || CurrentLayer().states.empty()) {
        Log::Error("Animator controller \"{}\": {} needs a state before it", controller_->name, modifier);
        return nullptr;
    }
    return &CurrentLayer().states.back();
}

// The counterpart of LastState. The pointer holds only until transitions_ grows again.
AnimatorControllerBuilder::PendingTransition* AnimatorControllerBuilder::LastTransition(const char* modifier) {
    if (!lastWasTransition_ || transitions_.empty()) {
        Log::Error("Animator controller \"{}\": {} needs a transition before it", controller_->name, modifier);
        return nullptr;
    }
    return &transitions_.back();
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Speed(float speed) {
    if (auto* s = LastState("Speed")) s->speed = speed;
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::SpeedParameter(const std::string& parameter) {
    if (auto* s = LastState("SpeedParameter")) {
        int hash = StringToHash(parameter);
        // An undeclared parameter is added with the default 1, which as a multiplier leaves the
        // state's own speed as it is; 0 would bring it to a standstill.
        if (!controller_->FindParameter(hash))
            controller_->parameters.push_back({parameter, hash, AnimatorParameterType::Float, 1.0f, 0, false});
        s->speedParameterHash = hash;
    }
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Event(float time, const std::string& functionName) {
    // The event goes into the clip, not the state, so every state that shares the clip gets it
    // too. The same holds for Curve.
    if (auto* s = LastState("Event")) s->clip->AddEvent(time, functionName);
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Curve(const std::string& path, CurveProperty property,
                                                            std::vector<Keyframe> keys) {
    if (auto* s = LastState("Curve")) {
        // Keys may come in any order. The sort is stable, so two keys at the same time keep the
        // order they were given in, as in a step from one value to another.
        std::stable_sort(keys.begin(), keys.end(),
                         [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
        s->clip->curves.push_back({path, property, std::move(keys)});
    }
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Default() {
    if (LastState("Default")) CurrentLayer().defaultState = int(CurrentLayer().states.size()) - 1;
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Transition(const std::string& from, const std::string& to) {
    // The layer is kept as an index because a pointer would dangle when the layers vector grows.
    // Both names are later looked up in this layer alone, so a transition cannot lead into another
    // one.
    transitions_.push_back(PendingTransition{controller_->layers.size() - 1, false, from, to, {}, {}});
    lastWasTransition_ = true;
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::AnyState(const std::string& to) {
    transitions_.push_back(PendingTransition{controller_->layers.size() - 1, true, {}, to, {}, {}});
    lastWasTransition_ = true;
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::OnTrigger(const std::string& trigger) {
    if (auto* t = LastTransition("OnTrigger")) {
        // Declaring the trigger here touches the controller's parameters but not transitions_, so
        // t stays valid.
        if (!controller_->FindParameter(StringToHash(trigger))) Trigger(trigger);
        t->conditions.push_back({trigger, ConditionMode::If, 0.0f});
    }
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::When(const std::string& parameter, ConditionMode mode,
                                                           float threshold) {
    // Unlike OnTrigger, this declares nothing, as the type would be unknown. The parameter may
    // still be declared after this call, as long as that happens before Build.
    if (auto* t = LastTransition("When")) t->conditions.push_back({parameter, mode, threshold});
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::ExitTime(float normalizedTime) {
    if (auto* t = LastTransition("ExitTime")) {
        t->shape.hasExitTime = true;
        // Negative times become 0: ExitTime(-0.5) acts as ExitTime(0). Duration and Offset do the
        // same.
        t->shape.exitTime = std::max(0.0f, normalizedTime);
    }
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Duration(float seconds) {
    if (auto* t = LastTransition("Duration")) t->shape.duration = std::max(0.0f, seconds);
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Offset(float normalizedTime) {
    if (auto* t = LastTransition("Offset")) t->shape.offset = std::max(0.0f, normalizedTime);
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::ToSelf(bool allowed) {
    if (auto* t = LastTransition("ToSelf")) t->shape.canTransitionToSelf = allowed;
    return *this;
}

// Resolves the pending transitions in the order they were declared, which is also their order in
// each state's list. One that cannot be resolved is logged and skipped, and the rest go on.
std::shared_ptr<AnimatorController> AnimatorControllerBuilder::Build() {
    const std::string& name = controller_->name;
    for (PendingTransition& p : transitions_) {
        AnimatorLayer& layer = controller_->layers[p.layer];
        int to = layer.FindState(StringToHash(p.to));
        if (to < 0) {
            Log::Error("Animator controller \"{}\": transition to unknown state \"{}\" left out", name, p.to);
            continue;
        }
        AnimatorTransition t = p.shape;
        t.destination = to;
        bool valid = true;
        for (const PendingCondition& c : p.conditions) {
            const AnimatorParameter* param = controller_->FindParameter(StringToHash(c.parameter));
            if (!param) {
                Log::Error("Animator controller \"{}\": transition to \"{}\" tests unknown parameter \"{}\"; left out",
                           name, p.to, c.parameter);
                // The whole transition is dropped, not just this condition; with one test fewer it
                // would fire more readily than intended.
                valid = false;
                break;
            }
            t.conditions.push_back({param->hash, c.mode, c.threshold});
        }
        if (!valid) continue;
        if (!t.hasExitTime && t.conditions.empty())
            Log::Warning("Animator controller \"{}\": transition to \"{}\" has no condition and no exit time; it is "
                         "taken at once",
                         name, p.to);
        // An any-state transition has no source name, so it must leave the loop before the lookup
        // of p.from.
        if (p.anyState) {
            layer.anyStateTransitions.push_back(t);
            continue;
        }
        int from = layer.FindState(StringToHash(p.from));
        if (from < 0) {
            Log::Error("Animator controller \"{}\": transition from unknown state \"{}\" left out", name, p.from);
            continue;
        }
        layer.states[size_t(from)].transitions.push_back(t);
    }
    // Without this, a second Build would add the same transitions again.
    transitions_.clear();
    // Done last, when layer and state names are settled: "Walk" in "Base Layer" gets the hash of
    // "Base Layer.Walk".
    for (AnimatorLayer& layer : controller_->layers)
        for (AnimatorState& state : layer.states) state.fullPathHash = StringToHash(layer.name + "." + state.name);
    return controller_;
}

} // namespace orrivex::engine
