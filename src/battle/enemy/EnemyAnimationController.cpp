/*
 * The strike animation's impact event lowers the castle's health through EventManager, while
 * trigger contacts on the collider climb to the EnemyController above it.
 */
#include "battle/enemy/EnemyAnimationController.h"

#include "battle/enemy/EnemyController.h"
#include "core/util/EventManager.h"
#include "core/util/EventName.h"
#include "engine/ObjectPool.h"
#include "engine/Physics.h"

namespace orrivex::battle {

using namespace engine;

void EnemyAnimationController::OnAnimationEvent(const std::string& name) {
    if (name == "HitCastle") HitCastle();
}

void EnemyAnimationController::HitCastle() {
    // Only the burst needs the pool; without one the castle still loses health below.
    if (ObjectPool* pool = ObjectPool::Instance)
        pool->Get("CastleDamageParticlePool", transform().position() + Vec3(0.0f, 0.0f, -5.0f));
    core::util::EventManager::TriggerEvent(core::util::EventName::DecreaseCastleHealth);
}

void EnemyColliderRelay::OnTriggerEnter(Collider& other) {
    if (auto* enemy = GetComponentInParent<EnemyController>()) enemy->OnColliderContact(other);
}

} // namespace orrivex::battle
