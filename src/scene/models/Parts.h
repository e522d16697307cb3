// The few things every model family builds with: shared materials, named nodes, meshes made once per
// look and kept, and particle effects. Meshes and materials are shared by every copy of a model, so a
// hundred ballistas of one level are a hundred transforms over one mesh (one batched draw).
#pragma once

#include "engine/MathTypes.h"
#include "engine/ParticleSettings.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace orrivex::engine {
class GameObject;
class Scene;
class Mesh;
class MeshBuilder;
class MeshRenderer;
class ParticleSystem;
struct Material;
} // namespace orrivex::engine

namespace orrivex::scene::models {

// Lit, white, coloured by the mesh's vertex colours: the material of every opaque model.
std::shared_ptr<engine::Material> LitMaterial();
// Unlit and opaque: glowing gems, eyes, flames that should not be shaded.
std::shared_ptr<engine::Material> GlowMaterial();
// Blended additively over what is behind: auras, flashes, light shafts.
std::shared_ptr<engine::Material> AdditiveMaterial();
// Soft alpha blending, shared: shadows on the ground.
std::shared_ptr<engine::Material> ShadowMaterial();
// A blended material of its own, for a part whose colour or alpha is changed at run time.
std::shared_ptr<engine::Material> OwnTransparentMaterial(const engine::Vec4& color, std::string name);

// A child object placed in its parent.
engine::GameObject& Node(engine::Scene& scene, std::string name, engine::GameObject* parent,
                         const engine::Vec3& position = engine::Vec3(0.0f),
                         const engine::Vec3& eulerDegrees = engine::Vec3(0.0f),
                         const engine::Vec3& scale = engine::Vec3(1.0f));

engine::MeshRenderer& AttachMesh(engine::GameObject& object, std::shared_ptr<engine::Mesh> mesh,
                                 std::shared_ptr<engine::Material> material = LitMaterial());

// The mesh of `key`, built with flat shading by `build` the first time it is asked for.
std::shared_ptr<engine::Mesh> CachedMesh(const std::string& key,
                                         const std::function<void(engine::MeshBuilder&)>& build);

// Sets the object's layer when the scene knows the name; leaves it alone otherwise.
void SetLayerIfKnown(engine::GameObject& object, std::string_view layerName);

engine::ParticleSystem& AddParticles(engine::GameObject& object, const engine::ParticleSettings& settings);
// A one-shot burst: not looping, every particle at time 0.
engine::ParticleSettings BurstSettings(int count, engine::ParticleRange lifetime, engine::ParticleRange speed,
                                       engine::ParticleRange size, const engine::Vec4& color, std::string sprite);
// Fading from full colour to transparent over the particle's life.
void FadeOut(engine::ParticleSettings& settings, float shrinkTo = 0.3f);

// A deterministic pseudo-random value in [0, 1) for an integer seed: model details that look random
// but are the same in every run.
float Hash01(uint32_t seed);

} // namespace orrivex::scene::models
