// The archer on the castle: a tap on the battlefield (not on the interface) while the enemy lives starts
// its shooting animation, whose event releases a bolt from the pool aimed at the enemy with the
// player's tap damage. The archer grows by half while the tap-damage boost runs.
#pragma once

#include "engine/Component.h"

namespace orrivex::engine {
class Animator;
}

namespace orrivex::battle {

class PlayerController : public engine::Component {
public:
    static constexpr engine::Vec3 ProjectilePos{0.0f, 3.2f, 0.7f};
    static constexpr float Scale = 3.0f;
    static constexpr float BoostedScale = 4.5f;

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> projectileContainer;

    void Start() override;
    void Update() override;
    void OnAnimationEvent(const std::string& name) override;
    // Releases one bolt; the shooting animation calls it. Returns the bolt.
    engine::GameObject* Shoot();
};

} // namespace orrivex::battle
