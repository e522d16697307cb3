/*
 * Runs the layers of a controller as state machines and writes the resulting pose to transforms.
 * LateUpdate hands a time step to Advance, which layer by layer moves the playing state on, sends
 * the clip events it passed, looks for a transition and applies the curves. ResetToDefaults builds
 * layers_ and values_ in step with the controller's layers and parameters, and the other methods
 * index them by those positions. Event handlers may call back into the animator half way through,
 * so FireEvents reports such changes and Advance stops.
 */
#include "engine/Animator.h"

#include "engine/GameTime.h"
#include "engine/Log.h"
#include "engine/Scene.h"

#include <algorithm>
#include <cmath>

namespace orrivex::engine {

bool AnimatorStateInfo::IsName(std::string_view name) const {
    int h = StringToHash(name);
    return h == shortNameHash || h == fullPathHash;
}

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    controller_ = std::move(controller);
    ResetToDefaults();
}

std::vector<std::shared_ptr<AnimationClip>> Animator::clips() const {
    return controller_ ? controller_->clips() : std::vector<std::shared_ptr<AnimationClip>>{};
}

int Animator::layerCount() const { return int(layers_.size()); }

void Animator::ResetToDefaults() {
    layers_.clear();
    values_.clear();
    curveTargets_.clear();
    // Cleared here too, so a controller set while disabled is not reset again by the next
    // OnEnable, and parameters set after SetController survive.
    needsReset_ = false;
    if (!controller_) return;
    for (const AnimatorParameter& p : controller_->parameters)
        values_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
    layers_.resize(controller_->layers.size());
    for (size_t l = 0; l < layers_.size(); ++l) {
        const AnimatorLayer& layer = controller_->layers[l];
        if (!layer.states.empty()) Enter(layers_[l].current, l, layer.defaultState, 0.0f);
    }
}

void Animator::OnEnable() {
    if (needsReset_) ResetToDefaults();
}

// Only marks the reset, which OnEnable carries out. Values stay readable while disabled, but
// parameters set before the reset runs are lost.
void Animator::OnDisable() { needsReset_ = true; }

void Animator::LateUpdate() {
    const GameTime* t = GameTime::Instance;
    if (!t) return;
    Advance(useUnscaledTime ? t->unscaledDeltaTime : t->deltaTime);
}

void Animator::WarnOnce(int hash, const std::string& message) const {
    if (warned_.insert(hash).second) Log::Warning("{}", message);
}

// The index returned fits both controller_->parameters and values_, which have the same order. The
// name serves only the message; the lookup goes by hash.
int Animator::FindParameter(int hash, AnimatorParameterType type, std::string_view name) const {
    int i = controller_ ? controller_->ParameterIndex(hash) : -1;
    if (i < 0) {
        std::string shown = name.empty() ? fmt::format("with hash {}", hash) : fmt::format("\"{}\"", name);
        WarnOnce(hash, fmt::format("Animator of \"{}\": no parameter {}", gameObject().name, shown));
        return -1;
    }
    if (controller_->parameters[size_t(i)].type != type) {
        WarnOnce(hash, fmt::format("Animator of \"{}\": parameter \"{}\" is of another type", gameObject().name,
                                   controller_->parameters[size_t(i)].name));
        return -1;
    }
    return i;
}

void Animator::SetValue(int hash, AnimatorParameterType type, Value value, std::string_view name) {
    int i = FindParameter(hash, type, name);
    if (i >= 0) values_[size_t(i)] = value;
}

Animator::Value Animator::GetValue(int hash, AnimatorParameterType type, std::string_view name) const {
    int i = FindParameter(hash, type, name);
    return i >= 0 ? values_[size_t(i)] : Value{};
}

const AnimatorState& Animator::StateOf(size_t layer, const Playing& p) const {
    return controller_->layers[layer].states[size_t(p.state)];
}

// Multiplies the state's speed, the animator's and, if the state has one, a parameter's float: 2 *
// 0.5 * 1.5 gives 1.5. A negative result plays backwards. A parameter that is not found leaves the
// product as it is.
float Animator::EffectiveSpeed(const AnimatorState& state) const {
    float s = state.speed * speed;
    if (state.speedParameterHash != 0) {
        int i = controller_->ParameterIndex(state.speedParameterHash);
        if (i >= 0) s *= values_[size_t(i)].f;
    }
    return s;
}

AnimatorStateInfo Animator::Info(size_t layer, const Playing& p) const {
    AnimatorStateInfo info;
    if (p.state < 0) return info;
    const AnimatorState& st = StateOf(layer, p);
    float clipLength = st.clip->length();
    float s = EffectiveSpeed(st);
    info.shortNameHash = st.hash;
    info.fullPathHash = st.fullPathHash;
    info.normalizedTime = p.time / clipLength;
    // A 2 second clip at speed 2 or -2 takes 1 second. At speed 0 the clip's own length is given
    // instead of dividing by 0.
    info.length = s != 0.0f ? clipLength / std::abs(s) : clipLength;
    info.speed = s;
    info.loop = st.clip->loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || size_t(layer) >= layers_.size()) return {};
    return Info(size_t(layer), layers_[size_t(layer)].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (layer < 0 || size_t(layer) >= layers_.size() || !layers_[size_t(layer)].inTransition) return {};
    return Info(size_t(layer), layers_[size_t(layer)].next);
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && size_t(layer) < layers_.size() && layers_[size_t(layer)].inTransition;
}

bool Animator::HasState(int layer, int stateHash) const {
    return controller_ && layer >= 0 && size_t(layer) < controller_->layers.size() &&
           controller_->layers[size_t(layer)].FindState(stateHash) >= 0;
}

int Animator::ResolveLayer(int layer, int stateHash) const {
    if (!controller_) return -1;
    if (layer >= 0) return HasState(layer, stateHash) ? layer : -1;
    for (size_t l = 0; l < controller_->layers.size(); ++l)
        if (controller_->layers[l].FindState(stateHash) >= 0) return int(l);
    return -1;
}

// The start time becomes both time and previous, so no stretch counts as played yet, and fresh
// makes the next advance include events exactly at the start. Offset 0.5 in a 2 second clip starts
// at 1 second. The raised generation tells a running FireEvents that the layer changed.
void Animator::Enter(Playing& p, size_t layer, int state, float normalizedTime) {
    p.state = state;
    p.time = normalizedTime * controller_->layers[layer].states[size_t(state)].clip->length();
    p.previous = p.time;
    p.fresh = true;
    ++layers_[layer].generation;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    int hash = StringToHash(stateName);
    if (ResolveLayer(layer, hash) < 0) {
        WarnOnce(hash, fmt::format("Animator of \"{}\": no state \"{}\" to play", gameObject().name, stateName));
        return;
    }
    Play(hash, layer, normalizedTime);
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    int l = ResolveLayer(layer, stateHash);
    if (l < 0) {
        WarnOnce(stateHash,
                 fmt::format("Animator of \"{}\": no state with hash {} to play", gameObject().name, stateHash));
        return;
    }
    LayerRun& run = layers_[size_t(l)];
    int state = controller_->layers[size_t(l)].FindState(stateHash);
    bool keep = std::isinf(normalizedTime) && normalizedTime < 0.0f;
    // Read before the transition is cancelled: during a blend even the source state does not count
    // as already playing, and KeepTime restarts it at 0. KeepTime is minus infinity and must not
    // reach Enter, which would make it the state's time.
    bool alreadyPlaying = run.current.state == state && !run.inTransition;
    run.inTransition = false;
    if (keep && alreadyPlaying) return;
    Enter(run.current, size_t(l), state, keep ? 0.0f : normalizedTime);
}

void Animator::CrossFade(std::string_view stateName, float seconds, int layer, float normalizedTime) {
    int hash = StringToHash(stateName);
    int l = ResolveLayer(layer, hash);
    if (l < 0) {
        WarnOnce(hash,
                 fmt::format("Animator of \"{}\": no state \"{}\" to cross-fade to", gameObject().name, stateName));
        return;
    }
    AnimatorTransition t;
    t.destination = controller_->layers[size_t(l)].FindState(hash);
    t.duration = std::max(0.0f, seconds);
    t.offset = normalizedTime;
    StartTransition(size_t(l), t);
}

// The order within a layer matters: events go out first, so a trigger set by a handler can start a
// transition in the same call, and curves come last, so they show the state just chosen. Where two
// layers move the same property, the later one's value stays.
void Animator::Advance(float dt) {
    if (!controller_ || layers_.empty()) return;
    for (size_t l = 0; l < layers_.size(); ++l) {
        if (layers_[l].current.state < 0) continue;
        // An event handler that changed the animator has the last word for this frame.
        if (!AdvancePlaying(l, layers_[l].current, dt)) return;
        // Taken only after AdvancePlaying returned true, since a handler that swaps the controller
        // rebuilds layers_ and would leave an earlier reference dangling.
        LayerRun& run = layers_[l];
        if (run.inTransition) {
            if (!AdvancePlaying(l, run.next, dt)) return;
            // Blend time follows the animator's speed but not the state's own. The absolute value
            // lets a blend finish when the animator plays backwards.
            run.elapsed += std::abs(dt * speed);
            if (run.elapsed >= run.duration) {
                // A plain copy rather than Enter: the state keeps the time it reached during the
                // blend, and its start events are not sent again.
                run.current = run.next;
                run.inTransition = false;
            }
        }
        EvaluateTransitions(l);
        ApplyCurves(l);
    }
}

bool Animator::AdvancePlaying(size_t layer, Playing& p, float dt) {
    const AnimatorState& st = StateOf(layer, p);
    float from = p.time;
    bool includeFrom = p.fresh;
    p.previous = p.time;
    p.time += dt * EffectiveSpeed(st);
    p.fresh = false;
    if (p.time < from) return true; // played backwards: events are not sent
    if (p.time == from && !includeFrom) return true;
    // The clip is read only before any event handler runs (one may swap the controller).
    return FireEvents(layer, *st.clip, from, p.time, includeFrom);
}

bool Animator::FireEvents(size_t layer, const AnimationClip& clip, float from, float to, bool includeFrom) {
    if (clip.events.empty()) return true;
    const float length = clip.length();
    // Which passes of the clip the interval covers; a clip that does not loop has one.
    long firstPass = 0, lastPass = 0;
    if (clip.loop) {
        // The interval may span loops: with length 2 and an event at 0.5, going from 1.8 to 2.6
        // covers passes 0 and 1, whose event times are 0.5 and 2.5, and only 2.5 is due.
        firstPass = long(std::floor(from / length));
        lastPass = long(std::floor(to / length));
        if (lastPass - firstPass > 64) firstPass = lastPass - 64; // a stalled frame does not replay every loop
    }
    std::vector<std::string> due;
    for (long pass = firstPass; pass <= lastPass; ++pass)
        for (const AnimationEvent& e : clip.events) {
            if (e.time < 0.0f || e.time > length) continue;
            float at = float(pass) * length + e.time;
            // The start is left out and the end included, so an event on the border of two frames
            // is sent once. Just after entering, the start counts too.
            bool after = includeFrom ? at >= from : at > from;
            if (after && at <= to) due.push_back(e.functionName);
        }
    if (due.empty()) return true;
    // Handlers may destroy this animator or swap its controller, so self is tested before any
    // member is read. Holding the old controller keeps its address from being reused, which the
    // pointer comparison below relies on.
    Ref<Animator> self(this);
    const uint32_t generation = layers_[layer].generation;
    const std::shared_ptr<AnimatorController> controller = controller_;
    for (const std::string& name : due) {
        std::vector<Ref<Component>> receivers;
        for (const auto& c : gameObject().components())
            if (!c->IsPendingDestroy() && c->isActiveAndEnabled()) receivers.emplace_back(c.get());
        for (Ref<Component>& r : receivers) {
            if (!r.Alive() || !r->isActiveAndEnabled()) continue;
            r->OnAnimationEvent(name);
            if (!self || !isActiveAndEnabled() || controller_ != controller) return false;
        }
        // Tested after the receivers' loop, so a Play from one receiver does not keep this event
        // from the others; it only stops the later events.
        if (layers_.size() <= layer || layers_[layer].generation != generation) return false;
    }
    return true;
}

// All conditions must hold, and an empty list counts as holding. A condition on a parameter the
// controller lacks blocks the transition.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        int i = controller_->ParameterIndex(c.parameterHash);
        if (i < 0) return false;
        const AnimatorParameter& p = controller_->parameters[size_t(i)];
        const Value& v = values_[size_t(i)];
        float number = p.type == AnimatorParameterType::Int ? float(v.i) : v.f;
        bool ok = false;
        switch (c.mode) {
        case ConditionMode::If: ok = v.b; break;
        case ConditionMode::IfNot: ok = !v.b; break;
        case ConditionMode::Greater: ok = number > c.threshold; break;
        case ConditionMode::Less: ok = number < c.threshold; break;
        case ConditionMode::Equals:
            ok = p.type == AnimatorParameterType::Int ? v.i == int(std::lround(c.threshold)) : number == c.threshold;
            break;
        case ConditionMode::NotEqual:
            ok = p.type == AnimatorParameterType::Int ? v.i != int(std::lround(c.threshold)) : number != c.threshold;
            break;
        }
        if (!ok) return false;
    }
    return true;
}

bool Animator::ExitTimeReached(size_t layer, const AnimatorTransition& t) const {
    const Playing& p = layers_[layer].current;
    const AnimatorState& st = StateOf(layer, p);
    float length = st.clip->length();
    float now = p.time / length;
    if (st.clip->loop && t.exitTime < 1.0f) {
        // On a looping state an exit time below 1 comes round on every pass.
        float before = p.previous / length;
        if (p.fresh) return false;
        // True when an exit point lies between the last two times. For exitTime 0.75, going from
        // 1.7 to 1.8 takes the floors of 0.95 and 1.05, 0 and 1, so it is reached; from 1.8 to 1.9
        // both are 1. If the conditions fail at that moment, the transition waits for the next
        // pass.
        return std::floor(before - t.exitTime) < std::floor(now - t.exitTime);
    }
    return now >= t.exitTime;
}

void Animator::EvaluateTransitions(size_t layer) {
    const AnimatorLayer& shape = controller_->layers[layer];
    LayerRun& run = layers_[layer];
    // During a blend the destination is what counts, so an any-state transition whose conditions
    // still hold does not restart its own blend, unless it may go to itself.
    int heading = run.inTransition ? run.next.state : run.current.state;
    for (const AnimatorTransition& t : shape.anyStateTransitions) {
        if (t.destination == heading && !t.canTransitionToSelf) continue;
        if (t.hasExitTime && !ExitTimeReached(layer, t)) continue;
        if (!ConditionsHold(t)) continue;
        StartTransition(layer, t);
        return;
    }
    // Of the controller's transitions, only the any-state ones may interrupt a blend; a state's
    // own wait for its end.
    if (run.inTransition) return;
    for (const AnimatorTransition& t : StateOf(layer, run.current).transitions) {
        if (t.hasExitTime && !ExitTimeReached(layer, t)) continue;
        if (!ConditionsHold(t)) continue;
        StartTransition(layer, t);
        return;
    }
}

void Animator::StartTransition(size_t layer, const AnimatorTransition& t) {
    // Triggers the transition tests are spent here, when it is taken, so one setting cannot start
    // a second transition. Bools and numbers stay as they are.
    for (const AnimatorCondition& c : t.conditions) {
        int i = controller_->ParameterIndex(c.parameterHash);
        if (i >= 0 && controller_->parameters[size_t(i)].type == AnimatorParameterType::Trigger)
            values_[size_t(i)].b = false;
    }
    LayerRun& run = layers_[layer];
    if (run.inTransition) { // interrupted: the state it was heading to becomes the source
        run.current = run.next;
        run.inTransition = false;
    }
    if (t.duration <= 0.0f) {
        Enter(run.current, layer, t.destination, t.offset);
        return;
    }
    Enter(run.next, layer, t.destination, t.offset);
    run.inTransition = true;
    run.elapsed = 0.0f;
    run.duration = t.duration;
}

Transform* Animator::CurveTarget(const std::string& path) {
    if (path.empty()) return &transform();
    auto it = std::find_if(curveTargets_.begin(), curveTargets_.end(), [&](const auto& t) { return t.first == path; });
    // A found object is used as long as it lives, without searching the path again. A path that
    // found nothing is searched on each call, so an object added later is picked up.
    if (it != curveTargets_.end() && it->second.Alive()) return &it->second->transform();
    Transform* found = transform().Find(path);
    Ref<GameObject> target = found ? Ref<GameObject>(&found->gameObject()) : Ref<GameObject>();
    if (it != curveTargets_.end()) it->second = target;
    else curveTargets_.emplace_back(path, target);
    return found;
}

void Animator::ApplyCurves(size_t layer) {
    LayerRun& run = layers_[layer];
    const AnimatorState& current = StateOf(layer, run.current);
    const AnimatorState* next = run.inTransition ? &StateOf(layer, run.next) : nullptr;
    if (current.clip->curves.empty() && (!next || next->clip->curves.empty())) return;
    float weight = next && run.duration > 0.0f ? std::min(run.elapsed / run.duration, 1.0f) : 0.0f;

    // A pose held (a clip that does not loop, past its end) samples the same values every frame:
    // those are kept, and set again in case something else moved the targets.
    Sampled& sampled = run.sampled;
    const float t = current.clip->ClipTime(run.current.time);
    const float tn = next ? next->clip->ClipTime(run.next.time) : 0.0f;
    const AnimationClip* nextClip = next ? next->clip.get() : nullptr;
    const auto& curves = current.clip->curves;
    const TransformCurve* nextCurves = next ? next->clip->curves.data() : nullptr;
    const size_t nextCount = next ? next->clip->curves.size() : 0;
    // The samples point into the clips' curve lists, so the address and size of both lists are
    // compared as well: a list that grew or moved is sampled anew.
    if (sampled.current != current.clip.get() || sampled.next != nextClip || sampled.time != t ||
        sampled.nextTime != tn || sampled.weight != weight || sampled.curves != curves.data() ||
        sampled.count != curves.size() || sampled.nextCurves != nextCurves || sampled.nextCount != nextCount) {
        std::vector<Sample>& samples = sampled.samples;
        samples.clear();
        for (const TransformCurve& c : current.clip->curves) samples.push_back({&c, c.Evaluate(t), {}});
        if (next) {
            for (const TransformCurve& c : next->clip->curves) {
                Vec3 v = c.Evaluate(tn);
                bool blended = false;
                for (Sample& s : samples)
                    if (s.curve->path == c.path && s.curve->property == c.property) {
                        s.value = glm::mix(s.value, v, weight);
                        blended = true;
                    }
                // A property that only the next clip moves has nothing to blend with and takes its
                // full value from the start of the blend.
                if (!blended) samples.push_back({&c, v, {}});
            }
        }
        // Angles are blended as plain numbers first and turned into a rotation afterwards, once
        // per sampling, so frames that reuse the samples skip the conversion.
        for (Sample& s : samples)
            if (s.curve->property == CurveProperty::LocalEulerAngles) s.rotation = math::Euler(s.value);
        sampled.current = current.clip.get();
        sampled.next = nextClip;
        sampled.curves = curves.data();
        sampled.count = curves.size();
        sampled.nextCurves = nextCurves;
        sampled.nextCount = nextCount;
        sampled.time = t;
        sampled.nextTime = tn;
        sampled.weight = weight;
    }
    for (const Sample& s : sampled.samples) {
        Transform* target = CurveTarget(s.curve->path);
        if (!target) continue;
        switch (s.curve->property) {
        case CurveProperty::LocalPosition: target->SetLocalPosition(s.value); break;
        case CurveProperty::LocalEulerAngles: target->SetLocalRotation(s.rotation); break;
        case CurveProperty::LocalScale: target->SetLocalScale(s.value); break;
        }
    }
}

} // namespace orrivex::engine
