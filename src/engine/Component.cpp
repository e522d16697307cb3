#include "engine/Component.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Graphic.h"

namespace orrivex::engine {

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }
const std::string& Component::name() const { return owner_->name; }

namespace {
// Whether anything in the branch could be hit or decide an order of hits: a graphic that takes the
// pointer (live or not) or a canvas.
bool BranchTakesHits(const GameObject& object) {
    for (const auto& c : object.components()) {
        const auto role = c->interfaceRole();
        if (role == Component::InterfaceRole::Canvas) return true;
        if (role == Component::InterfaceRole::Graphic && static_cast<const ui::Graphic&>(*c).raycastTarget) return true;
    }
    for (const Transform* child : object.transform().children())
        if (BranchTakesHits(child->gameObject())) return true;
    return false;
}
} // namespace

void Component::NoteHitChange(GameObject& object) {
    if (!hitNotes_.empty() && hitNotes_.back() == &object) return;
    // Past a few hundred notes a new walk is cheaper than looking at them.
    if (hitNotes_.size() >= 256) return HitTestsChanged();
    hitNotes_.emplace_back(object);
}

void Component::NoteHitRemoval(const GameObject& object) {
    if (BranchTakesHits(object)) HitTestsChanged();
}

uint64_t Component::HitTestVersion() {
    for (const Ref<GameObject>& note : hitNotes_) {
        // A noted object destroyed since was looked at as it went.
        if (const GameObject* o = note.Get(); o && BranchTakesHits(*o)) {
            ++hitTestVersion_;
            break;
        }
    }
    hitNotes_.clear();
    return hitTestVersion_;
}

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (interfaceRole_ != InterfaceRole::None) {
        ++interfaceStateVersion;
        if (owner_) NoteHitChange(*owner_);
    }
    if (!owner_ || IsPendingDestroy()) return;
    if (enabled) {
        if (owner_->activeInHierarchy()) owner_->scene().Activate(*this);
    } else if (live_) {
        live_ = false;
        owner_->scene().LiveChanged(*this, false);
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!owner_->activeInHierarchy() || IsPendingDestroy()) {
        Log::Error("Routine of \"{}\" could not be started because the object is inactive", owner_->name);
        return {};
    }
    return scene().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
    if (handle) scene().routines().Stop(handle);
    handle = {};
}

void Component::StopAllRoutines() { scene().routines().StopAll(this); }

} // namespace orrivex::engine
