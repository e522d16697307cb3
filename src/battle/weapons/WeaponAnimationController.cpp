/*
 * Turns the model's shooting animation into a flying bolt. Awake readies what a shot needs (the
 * shot sound on an audio source of its own, the container for bolts, the event on the clip), and
 * the animation then calls OnAnimationEvent, which passes the matching event to SpawnProjectile.
 * The shot is therefore timed by the clip: whoever sets the animation going makes no bolt itself,
 * and a faster animation releases it sooner.
 */
#include "battle/weapons/WeaponAnimationController.h"

#include "battle/effects/ObjectLifetimeController.h"
#include "battle/projectiles/ProjectileController.h"
#include "battle/weapons/WeaponController.h"
#include "core/util/SceneLookup.h"
#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/Physics.h"
#include "engine/audio/AudioSource.h"
#include "services/audio/AudioController.h"

namespace orrivex::battle {

using services::AudioController;
using services::SfxType;

using namespace engine;

void WeaponAnimationController::Awake() {
    animator = GetComponent<Animator>();
    auto& source = gameObject().AddComponent<AudioSource>();
    if (AudioController* audio = AudioController::Instance)
        source.clip = audio->AudioArray.Get(SfxType::WeaponShoot1, nullptr);
    audioSource = &source;
    projectileContainer = core::util::RequireNamed(scene(), "Projectiles");
    if (Animator* a = animator.Get()) {
        auto clips = a->clips();
        // The clip is shared, so without the empty check each further ballista would add its own
        // event and one shot would release several bolts.
        if (!clips.empty() && clips.front() && clips.front()->events.empty())
            clips.front()->AddEvent(SpawnEventTime, "SpawnProjectile");
    }
}

void WeaponAnimationController::OnAnimationEvent(const std::string& name) {
    if (name == "SpawnProjectile") SpawnProjectile();
}

Transform* WeaponAnimationController::FindArrow() const {
    if (GameObject* arrow = core::util::Optional(gameObject(), "MAIN/ROOT/BASE/BOLT/Arrow")) return &arrow->transform();
    GameObject* arrow = core::util::Require(gameObject(), "ROOT/BASE/BOLT/Arrow");
    return arrow ? &arrow->transform() : nullptr;
}

GameObject* WeaponAnimationController::SpawnProjectile() {
    if (AudioController* audio = AudioController::Instance) audio->Play(audioSource.Get(), 0.1f);
    Transform* arrow = FindArrow();
    if (!arrow || !BoltTemplate) return nullptr;
    // The container is looked up again if the one found in Awake has gone.
    if (!projectileContainer.Get()) projectileContainer = core::util::RequireNamed(scene(), "Projectiles");
    GameObject& bolt = scene().Instantiate(BoltTemplate, projectileContainer.Get());
    auto& projectile = bolt.AddComponent<ProjectileController>();
    // The damage is taken at the moment of release; without a WeaponController above, the
    // projectile keeps its default.
    if (const auto* weapon = GetComponentInParent<WeaponController>()) projectile.Damage = weapon->CalculateDamage();
    projectile.IsPlayer = false;
    auto& box = bolt.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = Vec3(1.0f, 4.0f, 1.0f);
    // A bolt that misses flies on past the enemy; it is removed once it cannot come back.
    bolt.AddComponent<ObjectLifetimeController>().Lifetime = BoltLifetime;
    bolt.SetLayer(scene().NameToLayer("Projectile"));
    bolt.transform().SetPosition(arrow->position());
    const Quat aim = arrow->childCount() > 0 ? arrow->GetChild(0)->rotation() : arrow->rotation();
    bolt.transform().SetRotation(aim);
    const Vec3 e = bolt.transform().eulerAngles();
    // Pitch and heading stay as aimed and only the roll is fixed: angles of (10, 200, 37) become
    // (10, 200, -90).
    bolt.transform().SetEulerAngles({e.x, e.y, -90.0f});
    // The parts are placed after the bolt itself, because moving the bolt carries its children
    // along. The smaller count keeps the index valid on both sides: with 3 parts on the bolt and 2
    // on the arrow, the third keeps its place from the template.
    const int children = std::min(bolt.transform().childCount(), arrow->childCount());
    for (int i = 0; i < children; ++i) {
        Transform* c = bolt.transform().GetChild(i);
        c->SetPosition(arrow->GetChild(i)->position());
        c->SetLocalRotation(Quat(1, 0, 0, 0));
    }
    return &bolt;
}

} // namespace orrivex::battle
