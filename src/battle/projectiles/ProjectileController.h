// A bolt in flight, the player's or a ballista's: hidden during the frame it is placed (so it is never
// drawn where it was before), then flying straight at a fixed speed along the direction it was launched
// in (a player bolt along its forward axis, a ballista bolt along its up axis). The enemy's collider
// takes it away on contact; one that misses is removed by its lifetime.
#pragma once

#include "engine/Component.h"

namespace orrivex::engine {
class ParticleSystem;
}

namespace orrivex::battle {

class ProjectileController : public engine::Component {
public:
    static constexpr float Speed = 80.0f;

    double Damage = 0.0;
    bool IsPlayer = false;
    engine::Ref<engine::ParticleSystem> glowParticleSystem;

    void OnEnable() override;
    void Update() override;

private:
    engine::Routine ShowNextFrame();
    void SetMeshesShown(bool shown);
    // The flight direction, kept while the bolt's parent has not moved and its own rotation and kind
    // are the same bit for bit: a bolt flies straight, so it is not worked out again every frame.
    const engine::Vec3& Direction();
    const engine::Transform* directionParent_ = nullptr;
    uint32_t directionParentVersion_ = 0;
    engine::Quat directionFrom_{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Vec3 direction_{0.0f};
    bool directionKnown_ = false;
    bool directionPlayer_ = false;
};

} // namespace orrivex::battle
