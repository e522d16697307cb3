/*
 * Supplies the shared materials, cached meshes, nodes and particle settings that model builders
 * combine. A builder makes a node, then gives it a mesh and material through AttachMesh, or an
 * effect by shaping settings with BurstSettings and FadeOut and passing them to AddParticles. The
 * shared materials and the mesh cache live in function statics, so a change to one of those
 * objects shows in every model that uses it.
 */
#include "scene/models/Parts.h"

#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/texture/TextureRegistry.h"
#include "scene/models/ParticleSprites.h"

#include <unordered_map>

namespace orrivex::scene::models {

using namespace engine;

std::shared_ptr<Material> LitMaterial() {
    static const std::shared_ptr<Material> m = Material::Lit(Vec4(1.0f), "ModelLit");
    return m;
}

std::shared_ptr<Material> GlowMaterial() {
    static const std::shared_ptr<Material> m = Material::Unlit(Vec4(1.0f), "ModelGlow");
    return m;
}

std::shared_ptr<Material> AdditiveMaterial() {
    // The lambda sets every flag before the static is initialised, so no caller gets a
    // half-configured material.
    static const std::shared_ptr<Material> m = [] {
        auto a = Material::Transparent(Vec4(1.0f), "ModelAdditive");
        a->unlit = true;
        a->blend = BlendMode::Additive;
        a->doubleSided = true;
        a->receiveShadows = false;
        return a;
    }();
    return m;
}

std::shared_ptr<Material> ShadowMaterial() {
    static const std::shared_ptr<Material> m = [] {
        auto s = Material::Transparent(Vec4(1.0f), "ModelShadow");
        s->unlit = true;
        s->receiveShadows = false;
        s->renderQueue = Material::QueueTransparent - 10; // under every other blended thing
        return s;
    }();
    return m;
}

// Makes a new material at each call, so fading one part leaves the others alone.
std::shared_ptr<Material> OwnTransparentMaterial(const Vec4& color, std::string name) {
    auto m = Material::Transparent(color, std::move(name));
    m->unlit = true;
    m->doubleSided = true;
    m->receiveShadows = false;
    return m;
}

GameObject& Node(Scene& scene, std::string name, GameObject* parent, const Vec3& position, const Vec3& eulerDegrees,
                 const Vec3& scale) {
    GameObject& o = scene.CreateObject(std::move(name), parent);
    Transform& t = o.transform();
    t.SetLocalPosition(position);
    t.SetLocalEulerAngles(eulerDegrees);
    t.SetLocalScale(scale);
    return o;
}

MeshRenderer& AttachMesh(GameObject& object, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
    auto& r = object.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    // Glowing and blended parts throw no shadow.
    if (r.material && (r.material->unlit || r.material->IsBlended())) r.castShadows = false;
    return r;
}

// The key alone decides a hit: when it is known, `build` is ignored. It must therefore encode
// everything that changes the shape, such as a level or variant, or two looks would share one
// mesh.
std::shared_ptr<Mesh> CachedMesh(const std::string& key, const std::function<void(MeshBuilder&)>& build) {
    static std::unordered_map<std::string, std::shared_ptr<Mesh>> cache;
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    MeshBuilder b;
    b.SetFlatShading(true);
    build(b);
    auto mesh = b.Build();
    // Stored only after `build` has finished, and the earlier iterator is not used again, so
    // `build` may itself ask for other cached meshes.
    cache.emplace(key, mesh);
    return mesh;
}

void SetLayerIfKnown(GameObject& object, std::string_view layerName) {
    const int layer = object.scene().NameToLayer(layerName);
    if (layer >= 0) object.SetLayer(layer);
}

ParticleSystem& AddParticles(GameObject& object, const ParticleSettings& settings) {
    // Runs before the component is added so that the sprite named in the settings is already
    // registered.
    EnsureParticleSprites(TextureRegistry::Instance);
    return object.AddComponent<ParticleSystem>(settings);
}

ParticleSettings BurstSettings(int count, ParticleRange lifetime, ParticleRange speed, ParticleRange size,
                               const Vec4& color, std::string sprite) {
    ParticleSettings s;
    s.looping = false;
    // The system lasts as long as its longest-lived particle, since all of them start at time 0.
    s.duration = lifetime.max;
    s.rateOverTime = 0.0f;
    s.bursts = {ParticleBurst{0.0f, count, 1, 0.1f}};
    s.startLifetime = lifetime;
    s.startSpeed = speed;
    s.startSize = size;
    s.startColor = color;
    s.shape = EmitShape::Sphere;
    s.shapeRadius = 0.2f;
    // Leaves room for two bursts' worth: a count of 20 allows 40 particles.
    s.maxParticles = count * 2;
    s.sprite = std::move(sprite);
    return s;
}

void FadeOut(ParticleSettings& settings, float shrinkTo) {
    // Replaces any keys already set. Alpha eases to 0.8 over the first 60% of life and drops to 0
    // in the rest, so particles stay readable until late.
    settings.colorOverLifetime.keys = {
        {0.0f, Vec4(1.0f)}, {0.6f, Vec4(1.0f, 1.0f, 1.0f, 0.8f)}, {1.0f, Vec4(1.0f, 1.0f, 1.0f, 0.0f)}};
    settings.sizeOverLifetime.keys = {{0.0f, 1.0f}, {1.0f, shrinkTo}};
}

float Hash01(uint32_t seed) {
    // The added constant matters for seed 0, which would otherwise stay 0 through every following
    // step and always return 0.
    uint32_t x = seed * 0x9E3779B9u + 0x7F4A7C15u;
    x ^= x >> 16;
    x *= 0x85EBCA6Bu;
    x ^= x >> 13;
    x *= 0xC2B2AE35u;
    x ^= x >> 16;
    // Keeps the top 24 bits, which a float holds exactly. The largest result is (2^24 - 1) / 2^24,
    // so it never rounds up to 1.
    return float(x >> 8) / float(1u << 24);
}

} // namespace orrivex::scene::models
