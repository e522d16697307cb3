// Sends an effect object back to its pool (or destroys it, when it came from none) once its lifetime
// has run out; every time it is enabled the lifetime starts again. A lifetime set after the object was
// enabled (an object made active and then given its component) counts for the life already running.
#pragma once

#include "engine/Component.h"

namespace orrivex::battle {

class ObjectLifetimeController : public engine::Component {
public:
    float Lifetime = 1.0f;
    float remainingDuration = 0.0f;

    void OnEnable() override {
        remainingDuration = Lifetime;
        startedWith_ = Lifetime;
    }
    void Update() override;

private:
    float startedWith_ = 0.0f;
};

} // namespace orrivex::battle
