// The turning model of a ballista: plays its shot sound and releases a bolt at the moment of the
// shooting animation that its first clip marks with the event "SpawnProjectile" (added once per shared
// clip, 0.066 s in). The bolt is made from BoltTemplate at the loaded arrow, aimed the way it points.
#pragma once

#include "engine/Component.h"
#include "engine/Scene.h"

namespace orrivex::engine {
class Animator;
class AudioSource;
} // namespace orrivex::engine

namespace orrivex::battle {

class WeaponAnimationController : public engine::Component {
public:
    static constexpr float SpawnEventTime = 0.066f;
    static constexpr float BoltLifetime = 3.0f;

    // The bolt a shot releases (a copy of the loaded arrow), set by the ballista's template.
    engine::Template BoltTemplate;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::GameObject> projectileContainer;

    void Awake() override;
    void OnAnimationEvent(const std::string& name) override;
    // Returns the bolt, or null when the ballista has no arrow or no bolt template.
    engine::GameObject* SpawnProjectile();

private:
    engine::Transform* FindArrow() const;
};

} // namespace orrivex::battle
