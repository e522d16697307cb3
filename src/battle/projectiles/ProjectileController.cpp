#include "battle/projectiles/ProjectileController.h"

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

void ProjectileController::Update() {
    const Vec3 direction = IsPlayer ? transform().forward() : transform().up();
    transform().Translate(direction * (Speed * GameTime::Instance->deltaTime), true);
}

} // namespace orrivex::battle
