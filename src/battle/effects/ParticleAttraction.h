// Pulls the coins of a coin burst onto the gold counter in the last part of their life, and returns the
// burst to its pool once every coin has gone. The counter is the object tagged "GoldIcon"; when it is an
// interface element its point on the screen is taken at the depth of the burst.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ParticleSystem.h"

#include <vector>

namespace orrivex::battle {

class ParticleAttraction : public engine::Component {
public:
    // The fraction of a coin's life below which it is pulled in.
    float CollectionPoint = 0.4f;
    // The coins steered each frame: a burst with more keeps only its first this many.
    static constexpr int MaxSteered = 100;
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::ParticleSystem> system;

    void OnEnable() override;
    void LateUpdate() override;

private:
    engine::Vec3 TargetPosition() const;
    static std::vector<engine::Particle>& Buffer();
};

} // namespace orrivex::battle
