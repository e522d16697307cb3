/*
 * Flies a bolt in a straight line from the moment it is enabled, keeping its meshes and glow
 * hidden for the first frame. Update moves it along Direction, which is cached between frames.
 */
#include "battle/projectiles/ProjectileController.h"

#include "battle/BattleSupport.h"
#include "engine/GameObject.h"
#include "engine/GameTime.h"
#include "engine/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"

namespace orrivex::battle {

using namespace engine;

void ProjectileController::OnEnable() {
    glowParticleSystem = GetComponentInChildren<ParticleSystem>(true);
    if (ParticleSystem* glow = glowParticleSystem.Get()) glow->gameObject().SetActive(false);
    transform().SetLocalScale(Vec3(1.0f));
    // The shooter places and aims the bolt after taking it from the pool, so showing it at once
    // could reveal it in the wrong spot.
    SetMeshesShown(false);
    StartRoutine(ShowNextFrame());
}

void ProjectileController::SetMeshesShown(bool shown) {
    for (auto* renderer : gameObject().GetComponentsInChildren<MeshRenderer>(true)) renderer->SetEnabled(shown);
}

Routine ProjectileController::ShowNextFrame() {
    co_await NextFrame();
    if (ParticleSystem* glow = glowParticleSystem.Get()) glow->gameObject().SetActive(true);
    SetMeshesShown(true);
}

const Vec3& ProjectileController::Direction() {
    const Transform& t = transform();
    const Transform* parent = t.parent();
    // The cached direction holds only while the parent, its version, the local rotation and
    // IsPlayer are unchanged; a reused bolt with a new aim is worked out afresh.
    if (directionKnown_ && parent == directionParent_ && (!parent || parent->version() == directionParentVersion_) &&
        directionPlayer_ == IsPlayer && SameBits(directionFrom_, t.localRotation()))
        return direction_;
    // Reading the rotation reads the parent's too, so any later turn of an ancestor moves its version on.
    direction_ = IsPlayer ? t.forward() : t.up();
    directionParent_ = parent;
    directionParentVersion_ = parent ? parent->version() : 0;
    directionFrom_ = t.localRotation();
    directionPlayer_ = IsPlayer;
    directionKnown_ = true;
    return direction_;
}

void ProjectileController::Update() {
    const Vec3& direction = Direction();
    transform().Translate(direction * (Speed * GameTime::Instance->deltaTime), true);
}

} // namespace orrivex::battle
