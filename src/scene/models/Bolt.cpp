// Bolts: a shaft with an iron head and fletching. A ballista's bolt takes its level's trim colour and
// grows with it; the player's bolt is golden and carries a brighter glow.
#include "scene/models/BallistaLook.h"
#include "scene/models/Models.h"
#include "scene/models/Palette.h"
#include "scene/models/Parts.h"

#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/render/MeshBuilder.h"

#include <string>

namespace orrivex::scene::models {

using namespace engine;

// Makes a bolt from a cached mesh on a child node and a looping glow trail on another. Both public
// builders share one helper and differ in the mesh they hand it and in the player flag, which also
// sets the trail's rate, size and colour. The mesh is centred on its own origin; a ballista's bolt
// lies along y and the player's along z, so code that aims them has to allow for the different
// axes.
std::shared_ptr<Mesh> BoltMesh(int level, bool player) {
    const BallistaLook look = BallistaLook::ForLevel(level);
    // The player's key leaves the level out because nothing in the player's mesh depends on the
    // look.
    const std::string key = player ? std::string("bolt.player") : "bolt." + std::to_string(look.level);
    return CachedMesh(key, [&](MeshBuilder& b) {
        const float length = player ? 1.1f : look.BoltLength();
        const float r = player ? 0.05f : 0.045f * look.scale;
        const float head = (player ? 0.26f : (look.spikes ? 0.3f : 0.22f)) * (player ? 1.0f : look.scale);
        const Vec3 shaftColor = player ? palette::Gold : palette::Tiers[look.tier].body;
        const Vec3 headColor = player ? palette::GoldEdge : palette::Iron;
        const Vec3 featherColor = player ? palette::Highlight : palette::Tiers[look.tier].trim;
        // Built along +y, then turned onto +z for the player's bolt.
        const Vec3 turn = player ? Vec3(90, 0, 0) : Vec3(0);
        const Quat q = math::Euler(turn);
        auto at = [&](const Vec3& p, const Vec3& euler = Vec3(0)) { b.At(q * p, turn + euler); };
        b.SetColor(shaftColor);
        // Moving the shaft down by half the head leaves room at the tip: the player's is 0.84 long
        // and centred at -0.13, so it runs from -0.55 to 0.29.
        at(Vec3(0, -head * 0.5f, 0));
        b.Cylinder(r, length - head, 6);
        b.SetColor(headColor);
        at(Vec3(0, length * 0.5f - head, 0));
        b.Cone(r * 2.6f, head, 6);
        b.SetColor(featherColor);
        for (float a : {0.0f, 90.0f}) {
            at(Vec3(0, -length * 0.5f + 0.1f, 0), Vec3(0, a, 0));
            b.Box(Vec3(r * 5.0f, 0.2f, 0.01f));
        }
    });
}

namespace {

GameObject& BuildBoltWith(Scene& scene, std::shared_ptr<Mesh> mesh, bool player, GameObject* parent) {
    GameObject& root = Node(scene, "Bolt", parent);
    AttachMesh(Node(scene, "Shaft", &root), std::move(mesh));
    // A short glowing trail left in the world behind the bolt.
    ParticleSettings s;
    s.looping = true;
    s.duration = 1.0f;
    s.rateOverTime = player ? 40.0f : 25.0f;
    s.startLifetime = ParticleRange(0.15f, 0.25f);
    // Particles are born at rest, so the bolt's own flight draws the trail.
    s.startSpeed = 0.0f;
    s.startSize = player ? ParticleRange(0.35f, 0.5f) : ParticleRange(0.25f, 0.35f);
    s.startColor = Vec4(player ? palette::Gold : palette::Spark, 0.8f);
    s.simulationSpace = SimulationSpace::World;
    s.shape = EmitShape::Point;
    // Well above the need: at 40 a second and at most 0.25 s of life, about 10 are alive together.
    s.maxParticles = 20;
    s.sprite = "glow";
    FadeOut(s, 0.2f);
    AddParticles(Node(scene, "Glow", &root), s);
    return root;
}

} // namespace

GameObject& BuildBolt(Scene& scene, bool player, GameObject* parent) {
    // Level 1 matters only when player is false; the player's mesh ignores it.
    return BuildBoltWith(scene, BoltMesh(1, player), player, parent);
}

GameObject& BuildBallistaBolt(Scene& scene, int level, GameObject* parent) {
    return BuildBoltWith(scene, BoltMesh(level, false), false, parent);
}

} // namespace orrivex::scene::models
