/*
 * Steers a burst's coins by copying them out, blending their positions toward a goal and writing
 * them back. OnEnable finds the goal object and the particle system; LateUpdate then does the work
 * each frame, or, when no particles are left, sends a pooled parent object back. The goal is
 * worked out once per frame for the whole burst.
 */
#include "battle/effects/ParticleAttraction.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ObjectPool.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace orrivex::battle {

using namespace engine;

std::vector<Particle>& ParticleAttraction::Buffer() {
    // Shared by every burst: they run one after another on the main thread.
    static std::vector<Particle> buffer(MaxSteered);
    return buffer;
}

void ParticleAttraction::OnEnable() {
    // Looked up again at each enabling, since a pooled burst can be reused after the icon has
    // changed.
    target = scene().FindWithTag("GoldIcon");
    if (!system.Get()) system = GetComponent<ParticleSystem>();
}

Vec3 ParticleAttraction::TargetPosition() const {
    GameObject* t = target.Get();
    // With no target, or no main camera for an interface target, the burst's own position serves
    // as the goal.
    if (!t) return transform().position();
    if (auto* rect = ui::RectTransform::Of(*t)) {
        Camera* camera = Camera::Main(scene());
        if (!camera) return transform().position();
        const ui::Rect r = rect->WorldRect();
        const Vec3 here = camera->WorldToScreenPoint(transform().position());
        return camera->ScreenToWorldPoint(Vec3(r.center(), here.z));
    }
    return t->transform().position();
}

void ParticleAttraction::LateUpdate() {
    ParticleSystem* ps = system.Get();
    if (!ps) return;
    if (ps->particleCount() == 0) {
        if (Transform* parent = transform().parent()) {
            GameObject& burst = parent->gameObject();
            if (ObjectPool::Instance && ObjectPool::Instance->IsPooled(burst)) ObjectPool::Instance->Return(burst);
        }
        return;
    }
    auto& buffer = Buffer();
    if (!Renderer::visualsShown) {
        // Unseen coins need no steering; only the first MaxSteered go on, as on screen.
        if (ps->particleCount() > MaxSteered) ps->SetParticles(buffer, ps->GetParticles(buffer, MaxSteered));
        return;
    }
    const int n = ps->GetParticles(buffer, MaxSteered);
    const Vec3 goal = TargetPosition();
    for (int i = 0; i < n; ++i) {
        Particle& p = buffer[size_t(i)];
        if (glm::distance(p.position, goal) > 0.1f && p.remainingLifetime < CollectionPoint * p.startLifetime) {
            // The pull depends on the seconds left, not on the share of life: 0.4 gives 0, 0.3
            // gives 0.1, and 0.1 moves the coin 0.7 of its remaining way in that frame.
            const float f = std::clamp(1.0f - 3.0f * p.remainingLifetime, 0.0f, 1.0f);
            p.position = glm::mix(p.position, goal, f);
        }
    }
    ps->SetParticles(buffer, n);
}

} // namespace orrivex::battle
