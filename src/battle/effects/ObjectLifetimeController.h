// Sends an effect object back to its pool (or destroys it, when it came from none) once its lifetime
// has run out; every time it is enabled the lifetime starts again.
#pragma once

#include "engine/Component.h"

namespace orrivex {

class ObjectLifetimeController : public engine::Component {
public:
    float Lifetime = 1.0f;
    float remainingDuration = 0.0f;

    void OnEnable() override { remainingDuration = Lifetime; }
    void Update() override;
};

} // namespace orrivex
