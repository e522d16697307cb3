/*
 * Shooting takes two stages: Update only sets the animation trigger, and the animation's Shoot
 * event later releases the bolt. Shoot gives it the tap damage of that moment, and
 * ProjectileController then flies it until EnemyController takes the hit.
 */
#include "battle/projectiles/PlayerController.h"

#include "battle/BattleSupport.h"
#include "battle/projectiles/ProjectileController.h"
#include "core/data/GameDataController.h"
#include "core/data/SessionData.h"
#include "core/util/SceneLookup.h"
#include "core/util/Utils.h"
#include "engine/Animator.h"
#include "engine/Input.h"
#include "engine/ObjectPool.h"
#include "engine/Random.h"

namespace orrivex::battle {

using core::GameDataController;
using core::Utils;
using services::SfxType;

using namespace engine;

void PlayerController::Start() {
    animator = GetComponentInChildren<Animator>(true);
    projectileContainer = core::util::RequireNamed(scene(), "Projectiles");
}

void PlayerController::Update() {
    const GameDataController* gd = GameDataController::Instance;
    if (!gd) return;
    const Input* input = Input::Instance;
    // curBossHp is zero from the killing hit until the next enemy's health is set, so taps in
    // between start no shot.
    if (input && input->GetMouseButtonDown(0) && !Utils::IsTouchOverUi() && gd->sessionData.curBossHp > 0.0)
        if (Animator* a = animator.Get()) a->SetTrigger("PlayerShoot");
    const bool boosted = gd->IsBonusAdEffectActive(core::data::BonusAdType::TapDamage);
    transform().SetLocalScale(Vec3(boosted ? BoostedScale : Scale));
}

void PlayerController::OnAnimationEvent(const std::string& name) {
    if (name == "Shoot") Shoot();
}

GameObject* PlayerController::Shoot() {
    GameDataController* gd = GameDataController::Instance;
    ObjectPool* pool = ObjectPool::Instance;
    if (!gd || !pool) return nullptr;
    // Counted before the pool is asked, so the shot counts even if no bolt comes back.
    gd->sessionData.tapCount += 1;
    PlaySound(SfxType::PlayerShoot1, 0.08f, Random::Instance->Range(0.9f, 1.1f));
    GameObject* bolt = pool->Get("PlayerArrowPool", ProjectilePos);
    if (!bolt) return nullptr;
    if (auto* projectile = bolt->GetComponent<ProjectileController>()) {
        projectile->Damage = gd->GetPlayerDamage();
        // The flag makes the bolt fly along its forward axis and count as a tap on contact.
        projectile->IsPlayer = true;
    }
    bolt->transform().SetPosition(transform().position() + ProjectilePos);
    // Aiming depends on the bolt's position, so it has to follow the move above.
    if (GameObject* target = core::util::Require(transform().root().gameObject(), "Enemy/Collider/Target"))
        bolt->transform().LookAt(target->transform().position());
    return bolt;
}

} // namespace orrivex::battle
