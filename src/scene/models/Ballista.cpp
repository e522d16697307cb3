// Ballistas: one look per level. The tier (every five levels) picks the colours and the permanent
// features (wheels, shields, a glowing gem, a third bow, a floating crown); the step within the tier
// adds size and details (iron bands, a second bow, a pennant, spikes and a heavier bolt head).
#include "scene/models/BallistaLook.h"
#include "scene/models/LevelLabelAnchor.h"
#include "scene/models/Models.h"
#include "scene/models/Palette.h"
#include "scene/models/Parts.h"

#include "engine/Animator.h"
#include "engine/AnimatorControllerBuilder.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/TextLabel3D.h"

#include <algorithm>
#include <map>
#include <string>

namespace orrivex::scene::models {

using namespace engine;

BallistaLook BallistaLook::ForLevel(int level) {
    BallistaLook look;
    look.level = std::clamp(level, 1, BallistaLevelCount);
    look.tier = (look.level - 1) / 5;
    look.step = (look.level - 1) % 5;
    look.scale = 0.9f + 0.017f * float(look.tier) + 0.012f * float(look.step);
    look.bows = 1 + (look.step >= 2 ? 1 : 0) + (look.tier >= 8 ? 1 : 0);
    look.bands = look.step >= 1 ? 1 + look.tier / 3 : 0;
    look.pennant = look.step >= 3;
    look.spikes = look.step >= 4;
    look.wheels = look.tier >= 1;
    look.shields = look.tier >= 3;
    look.gem = look.tier >= 5;
    look.crown = look.tier >= 10;
    return look;
}

float BallistaLook::PivotHeight() const { return (wheels ? 0.62f : 0.55f) * scale; }

namespace {

const palette::Tier& TierOf(const BallistaLook& look) { return palette::Tiers[look.tier % palette::TierCount]; }

// The stand: a turntable on a post, on a cart with wheels from the second tier, shield plates on the
// front from the fourth.
std::shared_ptr<Mesh> BaseMesh(const BallistaLook& look) {
    return CachedMesh("ballista.base." + std::to_string(look.level), [&](MeshBuilder& b) {
        const auto& tier = TierOf(look);
        const float k = look.scale;
        if (look.wheels) {
            b.SetColor(tier.trim).At(Vec3(0, 0.22f, 0) * k).Box(Vec3(1.05f, 0.16f, 1.2f) * k);
            b.SetColor(palette::WoodDark);
            for (float x : {-0.58f, 0.58f})
                for (float z : {-0.38f, 0.38f})
                    b.At(Vec3(x, 0.2f, z) * k, Vec3(0, 0, 90)).Cylinder(0.2f * k, 0.1f * k, 10);
            b.SetColor(tier.body);
            for (float x : {-0.64f, 0.64f})
                for (float z : {-0.38f, 0.38f})
                    b.At(Vec3(x, 0.2f, z) * k, Vec3(0, 0, 90)).Cylinder(0.07f * k, 0.04f * k, 8);
        } else {
            // A plain wooden trestle.
            b.SetColor(palette::WoodDark);
            for (float x : {-0.4f, 0.4f}) b.At(Vec3(x, 0.12f, 0) * k).Box(Vec3(0.14f, 0.24f, 1.0f) * k);
            b.SetColor(tier.body).At(Vec3(0, 0.27f, 0) * k).Box(Vec3(0.95f, 0.08f, 0.9f) * k);
        }
        const float top = look.PivotHeight();
        b.SetColor(tier.trim).At(Vec3(0, top - 0.2f * k, 0)).Cylinder(0.34f * k, 0.08f * k, 12);
        b.SetColor(tier.body).At(Vec3(0, top - 0.1f * k, 0)).Frustum(0.16f * k, 0.12f * k, 0.16f * k, 8);
        if (look.shields) {
            b.SetColor(tier.trim);
            for (float x : {-0.32f, 0.32f})
                b.At(Vec3(x, 0.42f, 0.56f) * k, Vec3(-12, x < 0 ? 18.0f : -18.0f, 0))
                    .Box(Vec3(0.42f, 0.34f, 0.06f) * k);
            b.SetColor(tier.body);
            for (float x : {-0.32f, 0.32f}) b.At(Vec3(x, 0.42f, 0.59f) * k).Sphere(0.06f * k, 6, 4);
        }
    });
}

// The bow and stock, built around the pivot: the stock along +z, one to three bows across its front.
std::shared_ptr<Mesh> BowMesh(const BallistaLook& look) {
    return CachedMesh("ballista.bow." + std::to_string(look.level), [&](MeshBuilder& b) {
        const auto& tier = TierOf(look);
        const float k = look.scale;
        b.SetColor(tier.body).At(Vec3(0, 0, 0.05f) * k).Box(Vec3(0.24f, 0.16f, 1.35f) * k);
        b.SetColor(tier.trim).At(Vec3(0, -0.06f, -0.6f) * k).Box(Vec3(0.3f, 0.22f, 0.22f) * k); // the winch
        b.SetColor(palette::Iron).At(Vec3(0, -0.06f, -0.6f) * k, Vec3(0, 0, 90)).Cylinder(0.05f * k, 0.5f * k, 8);
        for (int i = 0; i < look.bows; ++i) {
            const float z = (0.55f - 0.22f * float(i)) * k;
            const float y = 0.02f * k + 0.08f * k * float(i);
            const float span = (0.78f - 0.08f * float(i)) * k;
            for (float side : {-1.0f, 1.0f}) {
                // An arm swept back from the stock, and its bowstring back to the nut.
                b.SetColor(i == 0 ? tier.trim : tier.body)
                    .At(Vec3(side * span * 0.5f, y, z - 0.12f * k), Vec3(0, side * 18.0f, 0))
                    .Box(Vec3(span, 0.09f * k, 0.1f * k));
                b.SetColor(palette::Rope)
                    .At(Vec3(side * span * 0.5f, y, z - 0.3f * k), Vec3(0, side * -22.0f, 0))
                    .Box(Vec3(span * 1.02f, 0.025f * k, 0.025f * k));
            }
        }
        b.SetColor(palette::Iron);
        for (int i = 0; i < look.bands; ++i)
            b.At(Vec3(0, 0, (0.3f - 0.28f * float(i)) * k)).Box(Vec3(0.28f, 0.2f, 0.06f) * k);
        if (look.spikes) {
            b.SetColor(tier.trim);
            for (float x : {-0.1f, 0.1f}) b.At(Vec3(x, 0, 0.76f) * k, Vec3(90, 0, 0)).Cone(0.05f * k, 0.22f * k, 6);
        }
        if (look.pennant) {
            b.SetColor(palette::WoodDark).At(Vec3(-0.16f, 0.3f, -0.62f) * k).Cylinder(0.025f * k, 0.7f * k, 6);
            b.SetColor(tier.trim).At(Vec3(-0.16f, 0.55f, -0.76f) * k).Box(Vec3(0.03f, 0.22f, 0.28f) * k);
        }
    });
}

// Gem and crown glow without shading.
std::shared_ptr<Mesh> GlowMesh(const BallistaLook& look) {
    return CachedMesh("ballista.glow." + std::to_string(look.level), [&](MeshBuilder& b) {
        const auto& tier = TierOf(look);
        const float k = look.scale;
        if (look.gem) b.SetColor(tier.glow).At(Vec3(0, 0.13f, -0.25f) * k).Sphere(0.1f * k, 6, 4);
        if (look.crown) {
            b.SetColor(tier.glow);
            for (int i = 0; i < 6; ++i) {
                const float a = float(i) * 60.0f;
                const Vec3 dir = math::Euler(Vec3(0, a, 0)) * Vec3(0, 0, 0.24f * k);
                b.At(dir + Vec3(0, 0.42f * k, -0.25f * k), Vec3(0, a, 0)).Cone(0.05f * k, 0.16f * k, 4);
            }
        }
    });
}

std::shared_ptr<Mesh> ShadowMesh() {
    return CachedMesh("ballista.shadow", [](MeshBuilder& b) {
        b.SetColor(Vec4(palette::Shadow, 0.35f)).At(Vec3(0, 0.02f, 0)).Cylinder(0.75f, 0.005f, 16);
    });
}

// Shooting recoils the bow and hides the loaded bolt until it is drawn again; the merge clips slide the
// whole model out to the side and back, so two merging ballistas meet in the middle.
std::shared_ptr<AnimatorController> ControllerFor(const BallistaLook& look) {
    static std::map<int, std::shared_ptr<AnimatorController>> cache;
    auto it = cache.find(look.level);
    if (it != cache.end()) return it->second;
    const Vec3 rest = look.BoltRest();
    const float kick = 0.14f * look.scale;
    auto controller =
        AnimatorControllerBuilder("Ballista" + std::to_string(look.level))
            .State("Shoot", 0.3f)
            .Curve("ROOT/BASE/BOLT", CurveProperty::LocalPosition,
                   {{0.0f, rest}, {0.06f, rest + Vec3(0, 0, -kick)}, {0.3f, rest}})
            .Curve("ROOT/BASE/BOLT/Arrow", CurveProperty::LocalScale,
                   {{0.0f, Vec3(1)}, {0.07f, Vec3(1)}, {0.075f, Vec3(0)}, {0.22f, Vec3(0)}, {0.3f, Vec3(1)}})
            .State("Idle", 1.0f, true)
            .Default()
            .State("MergeLeft", 0.4f)
            .Curve("ROOT", CurveProperty::LocalPosition,
                   {{0.0f, Vec3(0)}, {0.18f, Vec3(-0.7f, 0.3f, 0)}, {0.4f, Vec3(0)}})
            .State("MergeRight", 0.4f)
            .Curve("ROOT", CurveProperty::LocalPosition,
                   {{0.0f, Vec3(0)}, {0.18f, Vec3(0.7f, 0.3f, 0)}, {0.4f, Vec3(0)}})
            .Transition("Idle", "Shoot")
            .OnTrigger("Shoot")
            .Duration(0.0f)
            .Transition("Shoot", "Idle")
            .ExitTime(1.0f)
            .Duration(0.0f)
            .Transition("MergeLeft", "Idle")
            .ExitTime(1.0f)
            .Duration(0.0f)
            .Transition("MergeRight", "Idle")
            .ExitTime(1.0f)
            .Duration(0.0f)
            .Build();
    cache.emplace(look.level, controller);
    return controller;
}

} // namespace

Vec3 BallistaLook::BoltRest() const { return Vec3(0, PivotHeight() + 0.06f * scale, 0); }

float BallistaLook::BoltLength() const { return (0.95f + 0.05f * float(step)) * scale; }

GameObject& BuildBallista(Scene& scene, int level, GameObject* parent) {
    const BallistaLook look = BallistaLook::ForLevel(level);
    GameObject& root = Node(scene, "Ballista", parent);
    GameObject& model = Node(scene, "Model", &root);
    model.AddComponent<Animator>().SetController(ControllerFor(look));

    GameObject& rootNode = Node(scene, "ROOT", &model);
    GameObject& base = Node(scene, "BASE", &rootNode);
    AttachMesh(base, BaseMesh(look));
    AttachMesh(Node(scene, "Shadow", &base), ShadowMesh(), ShadowMaterial());
    GameObject& bolt = Node(scene, "BOLT", &base, look.BoltRest());
    AttachMesh(bolt, BowMesh(look));
    if (look.gem || look.crown) AttachMesh(Node(scene, "Gem", &bolt), GlowMesh(look), GlowMaterial());

    // The loaded bolt lies in the stock's groove, its tip just behind the front bow.
    GameObject& arrow = Node(scene, "Arrow", &bolt, Vec3(0, 0.11f * look.scale, 0.05f * look.scale));
    GameObject& shaft = Node(scene, "Shaft", &arrow, Vec3(0), Vec3(0, -90, -90));
    AttachMesh(shaft, BoltMesh(look.level, false));
    // Matches the bolt's glow child, so the launch can copy the arrow's children onto a bolt's one by one.
    Node(scene, "Glow", &arrow);

    GameObject& container = Node(scene, "WeaponTextContainer", &root, Vec3(0, 0, -1.0f));
    // The number over the ballista's top (the model stands at 1.2 scale on a slot).
    GameObject& label = Node(scene, "LevelText", &container);
    label.AddComponent<LevelLabelAnchor>().Height = (look.PivotHeight() + 0.55f * look.scale) * 1.2f + 0.45f;
    auto& text = label.AddComponent<TextLabel3D>();
    text.text = std::to_string(look.level);
    text.size = 0.55f;
    text.minPixelHeight = 16.0f;
    text.color = Vec4(1.0f);
    text.outlineColor = Vec4(0.1f, 0.08f, 0.06f, 1.0f);
    text.outlineWidth = 0.18f;
    text.bold = true;
    // The level must read over the pads and the wall's edge whatever stands in front of it.
    text.depthTest = false;

    // Sized for the model at the 1.2 scale it is shown at on a slot.
    auto& collider = root.AddComponent<BoxCollider>();
    const float k = look.scale * 1.2f;
    collider.size = Vec3(1.6f * k, 1.2f * k, 1.6f * k);
    collider.center = Vec3(0, 0.6f * k, 0);
    return root;
}

} // namespace orrivex::scene::models
