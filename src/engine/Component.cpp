#include "engine/Component.h"

#include "engine/Log.h"
#include "engine/Scene.h"

namespace orrivex::engine {

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }
const std::string& Component::name() const { return owner_->name; }

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (interfaceRole_ != InterfaceRole::None) ++interfaceStateVersion;
    if (!owner_ || IsPendingDestroy()) return;
    if (enabled) {
        if (owner_->activeInHierarchy()) owner_->scene().Activate(*this);
    } else if (live_) {
        live_ = false;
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
