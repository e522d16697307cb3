// On the enemy's animated model: the impact of each hitting animation strikes the castle, with a burst
// of stone at the wall.
#pragma once

#include "engine/Component.h"

namespace orrivex::battle {

class EnemyAnimationController : public engine::Component {
public:
    void OnAnimationEvent(const std::string& name) override;
    void HitCastle();
};

// On the enemy's "Collider": hands the collider's contacts to the enemy above it.
class EnemyColliderRelay : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace orrivex::battle
