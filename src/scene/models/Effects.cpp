// Particle effects: sparks where a bolt strikes, coins from a kill, rubble and dust from a blow on the
// wall, the two flashes of a merge, the crate's sparkles and the boss's aura. One-shot effects carry an
// ObjectLifetimeController so they leave by themselves (back to their pool, or destroyed).
#include "scene/models/Models.h"
#include "scene/models/Palette.h"
#include "scene/models/Parts.h"

#include "battle/effects/ObjectLifetimeController.h"
#include "battle/effects/ParticleAttraction.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace orrivex::scene::models {

using battle::ObjectLifetimeController;
using battle::ParticleAttraction;

using namespace engine;

namespace {

// Builds each effect as a small node tree, with one particle system per node, so that every part
// keeps its own burst, shape and fade. Only the hit sparks and the castle damage get a timed end
// here; the coins, the merge flashes, the crate's sparkles and the aura leave their end to the
// code that uses them. The two merge flashes are handed over switched off, while the other effects
// come back active and their callers may switch them off, as the crate and the enemy do.
void Lifetime(GameObject& object, float seconds) { object.AddComponent<ObjectLifetimeController>().Lifetime = seconds; }

} // namespace

GameObject& BuildHitSparks(Scene& scene, GameObject* parent) {
    GameObject& root = Node(scene, "HitSparks", parent);
    auto sparks = BurstSettings(14, ParticleRange(0.2f, 0.4f), ParticleRange(4.0f, 9.0f), ParticleRange(0.25f, 0.45f),
                                Vec4(palette::Spark, 1.0f), "spark");
    sparks.gravityModifier = 0.6f;
    sparks.drag = 2.0f;
    FadeOut(sparks, 0.2f);
    AddParticles(root, sparks);
    // A single still particle that lives 0.12 s: the flash at the point of impact, gone before the
    // first spark dies at 0.2 s.
    auto flash = BurstSettings(1, ParticleRange(0.12f), ParticleRange(0.0f), ParticleRange(2.2f),
                               Vec4(palette::Highlight, 0.9f), "glow");
    FadeOut(flash, 1.6f);
    AddParticles(Node(scene, "Flash", &root), flash);
    // Must outlast the longest spark, which lives 0.4 s, or the burst would be cut short.
    Lifetime(root, 0.5f);
    return root;
}

GameObject& BuildCoinBurst(Scene& scene, bool bonus, GameObject* parent) {
    GameObject& root = Node(scene, bonus ? "CoinBlastBonus" : "CoinBlast", parent);
    GameObject& coins = Node(scene, "Coins", &root);
    auto s = BurstSettings(bonus ? 24 : 12, ParticleRange(1.1f, 1.4f), ParticleRange(6.0f, 11.0f),
                           ParticleRange(0.7f, 1.0f), Vec4(palette::Gold, 1.0f), "coin");
    // World space: the coins stay where they fly while the burst's object is moved on, and the pull
    // to the gold counter works in the world.
    s.simulationSpace = SimulationSpace::World;
    s.gravityModifier = 1.2f;
    s.drag = 1.5f;
    s.startRotation = ParticleRange(0.0f, 360.0f);
    // A cone opens along its node's forward axis and this node is not turned, so the burst's own
    // rotation decides where the coins fly.
    s.shape = EmitShape::Cone;
    s.shapeAngle = 40.0f;
    s.shapeRadius = 0.5f;
    AddParticles(coins, s);
    // The pull sits on the same node as the coins' particle system, apart from the bonus glints.
    auto& pull = coins.AddComponent<ParticleAttraction>();
    pull.CollectionPoint = 0.45f;
    // The glints hang beside the coins rather than under them and get no pull, so they simply
    // scatter and fade.
    if (bonus) {
        auto glints = BurstSettings(10, ParticleRange(0.4f, 0.7f), ParticleRange(3.0f, 6.0f), ParticleRange(0.4f, 0.6f),
                                    Vec4(palette::Highlight, 1.0f), "spark");
        FadeOut(glints);
        AddParticles(Node(scene, "Glints", &root), glints);
    }
    return root;
}

GameObject& BuildCastleDamage(Scene& scene, GameObject* parent) {
    GameObject& root = Node(scene, "CastleDamage", parent);
    auto rubble = BurstSettings(16, ParticleRange(0.6f, 1.0f), ParticleRange(5.0f, 10.0f), ParticleRange(0.5f, 0.9f),
                                Vec4(palette::StoneDark, 1.0f), "chunk");
    rubble.gravityModifier = 2.0f;
    // The cone follows the root's forward axis, so turning the root aims the rubble.
    rubble.shape = EmitShape::Cone;
    rubble.shapeAngle = 50.0f;
    rubble.startRotation = ParticleRange(0.0f, 360.0f);
    AddParticles(root, rubble);
    auto dust = BurstSettings(10, ParticleRange(0.8f, 1.3f), ParticleRange(1.0f, 3.0f), ParticleRange(2.0f, 3.5f),
                              Vec4(palette::Courtyard, 0.7f), "smoke");
    dust.drag = 1.0f;
    FadeOut(dust, 1.8f);
    AddParticles(Node(scene, "Dust", &root), dust);
    // The dust sets this time: its longest particle lives 1.3 s, the longest chunk only 1 s.
    Lifetime(root, 1.5f);
    return root;
}

GameObject& BuildMergeFx(Scene& scene, GameObject* parent) {
    GameObject& root = Node(scene, "MergeFx", parent);
    root.tag = "MergeFx";
    // The gathering flash while the two ballistas meet.
    GameObject& gather = Node(scene, "MergeGather", &root);
    // A negative speed sends the sparks against the emission direction, inwards from up to 1.6
    // away. At speed 4, without drag, one covers that distance in 0.4 s, about its whole life.
    auto swirl = BurstSettings(18, ParticleRange(0.3f, 0.45f), ParticleRange(-5.0f, -3.0f), ParticleRange(0.3f, 0.5f),
                               Vec4(palette::Highlight, 1.0f), "spark");
    swirl.shapeRadius = 1.6f;
    FadeOut(swirl, 0.4f);
    AddParticles(gather, swirl);
    // Both halves start switched off, so each can be shown at its own moment of the merge.
    gather.SetActive(false);
    // The burst of the new ballista.
    GameObject& pop = Node(scene, "MergeBurst", &root);
    auto stars = BurstSettings(24, ParticleRange(0.45f, 0.7f), ParticleRange(4.0f, 8.0f), ParticleRange(0.35f, 0.6f),
                               Vec4(palette::Gold, 1.0f), "star");
    stars.drag = 2.5f;
    FadeOut(stars, 0.2f);
    AddParticles(pop, stars);
    auto ring = BurstSettings(1, ParticleRange(0.3f), ParticleRange(0.0f), ParticleRange(3.5f),
                              Vec4(palette::Highlight, 0.8f), "glow");
    FadeOut(ring, 1.8f);
    // The ring is a child of the burst, so switching the burst on or off takes the ring with it.
    AddParticles(Node(scene, "Ring", &pop), ring);
    pop.SetActive(false);
    return root;
}

GameObject& BuildCrateSparkles(Scene& scene, GameObject* parent) {
    GameObject& root = Node(scene, "fxCrateSparkles", parent);
    auto s = BurstSettings(30, ParticleRange(0.5f, 0.9f), ParticleRange(2.0f, 6.0f), ParticleRange(0.25f, 0.45f),
                           Vec4(palette::Highlight, 1.0f), "star");
    // The node is left unturned here; BuildCrate lifts it to the lid and turns it by -90 about x
    // so that the cone points up.
    s.shape = EmitShape::Cone;
    s.shapeAngle = 35.0f;
    s.shapeRadius = 0.4f;
    s.gravityModifier = 0.3f;
    FadeOut(s, 0.2f);
    AddParticles(root, s);
    return root;
}

GameObject& BuildBossAura(Scene& scene, GameObject* parent) {
    GameObject& root = Node(scene, "BossBuff", parent);
    // A glowing ring on the ground around the boss, and embers rising from it.
    auto ringMesh = CachedMesh("aura.ring", [](MeshBuilder& b) {
        b.SetColor(Vec4(palette::BossRed, 0.55f));
        // 24 plates, 15 degrees apart at radius 5, have about 1.31 of arc each. At 1.4 wide they
        // overlap slightly and the ring shows no gaps. Fewer plates would need to be wider.
        for (int i = 0; i < 24; ++i) {
            const float a = float(i) * 15.0f;
            b.At(math::Euler(Vec3(0, a, 0)) * Vec3(0, 0.05f, 5.0f), Vec3(0, a, 0)).Box(Vec3(1.4f, 0.05f, 0.5f));
        }
        // A fainter disc fills the ring; its centre lies a little lower than that of the plates.
        b.SetColor(Vec4(palette::Fire, 0.25f)).At(Vec3(0, 0.03f, 0)).Cylinder(5.2f, 0.02f, 24);
    });
    AttachMesh(Node(scene, "Ring", &root), ringMesh, AdditiveMaterial());
    ParticleSettings embers;
    embers.looping = true;
    embers.duration = 2.0f;
    embers.rateOverTime = 30.0f;
    embers.startLifetime = ParticleRange(1.0f, 1.6f);
    embers.startSpeed = ParticleRange(3.0f, 6.0f);
    embers.startSize = ParticleRange(0.4f, 0.8f);
    embers.startColor = Vec4(palette::Fire, 0.9f);
    embers.shape = EmitShape::Cone;
    embers.shapeAngle = 8.0f;
    embers.shapeRadius = 4.5f;
    // Embers already in the air stay behind when the boss walks on, instead of moving with it.
    embers.simulationSpace = SimulationSpace::World;
    // 30 a second for at most 1.6 s gives about 48 alive, so the cap is not reached.
    embers.maxParticles = 80;
    embers.sprite = "glow";
    FadeOut(embers, 0.2f);
    // The cone's axis is the object's forward: turn it to point up.
    AddParticles(Node(scene, "Embers", &root, Vec3(0), Vec3(-90, 0, 0)), embers);
    return root;
}

} // namespace orrivex::scene::models
