// A short text that drifts up, fades out and removes itself (the error texts).
#pragma once

#include "engine/Component.h"

namespace orrivex::scene {

class RisingText : public engine::Component {
public:
    float lifetime = 1.6f;
    float riseSpeed = 60.0f; // canvas units per second

    void Update() override;

private:
    float age_ = 0.0f;
};

} // namespace orrivex::scene
