// The castle: the wall whose walkway carries the platform slots, its towers, the courtyard behind it
// where the merge grid lies, and the two kinds of slot.
#include "scene/models/Models.h"

#include "debug/options/DebugOptions.h"
#include "scene/models/Palette.h"
#include "scene/models/Parts.h"

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace orrivex::scene::models {

using namespace engine;

namespace {

constexpr float WallHalfLength = 11.0f;
constexpr float WallTop = -0.1f;
constexpr float Ground = -9.35f;
constexpr float WallBack = -1.3f;
constexpr float WallFront = 1.1f;

std::shared_ptr<Mesh> WallMesh() {
    return CachedMesh("castle.wall", [](MeshBuilder& b) {
        const float height = WallTop - Ground;
        const float depth = WallFront - WallBack;
        const float midZ = (WallFront + WallBack) * 0.5f;
        b.SetColor(palette::Stone)
            .At(Vec3(0, Ground + height * 0.5f, midZ))
            .Box(Vec3(WallHalfLength * 2.0f, height, depth));
        // The walkway's paving, a shade darker, and a low parapet at the back.
        b.SetColor(palette::StoneDark)
            .At(Vec3(0, WallTop + 0.01f, midZ))
            .Box(Vec3(WallHalfLength * 2.0f, 0.02f, depth * 0.96f));
        b.SetColor(palette::Stone)
            .At(Vec3(0, WallTop + 0.15f, WallBack + 0.1f))
            .Box(Vec3(WallHalfLength * 2.0f, 0.3f, 0.2f));
        // Merlons on the front edge, in the gaps between the platform slots.
        for (int i = -4; i <= 4; ++i) {
            const float x = float(i) * 2.4f;
            b.SetColor(palette::Stone).At(Vec3(x, WallTop + 0.35f, WallFront - 0.2f)).Box(Vec3(0.9f, 0.7f, 0.4f));
            b.SetColor(palette::StoneDark)
                .At(Vec3(x, WallTop + 0.71f, WallFront - 0.2f))
                .Box(Vec3(0.96f, 0.06f, 0.46f));
        }
        // Mortar lines on the courtyard face, in offset courses.
        b.SetColor(palette::Mortar);
        const float backFace = WallBack - 0.01f;
        int course = 0;
        for (float y = Ground + 1.1f; y < WallTop - 0.3f; y += 1.1f, ++course) {
            b.At(Vec3(0, y, backFace)).Box(Vec3(WallHalfLength * 2.0f, 0.06f, 0.02f));
            const float offset = (course % 2) ? 0.0f : 0.9f;
            for (float x = -WallHalfLength + offset; x < WallHalfLength; x += 1.8f)
                b.At(Vec3(x, y + 0.55f, backFace)).Box(Vec3(0.06f, 1.1f, 0.02f));
        }
        // A darker plinth where the wall meets the ground.
        b.SetColor(palette::StoneDark)
            .At(Vec3(0, Ground + 0.4f, midZ))
            .Box(Vec3(WallHalfLength * 2.0f + 0.3f, 0.8f, depth + 0.3f));
    });
}

std::shared_ptr<Mesh> TowerMesh() {
    return CachedMesh("castle.tower", [](MeshBuilder& b) {
        const float height = 12.0f;
        b.SetColor(palette::Stone).At(Vec3(0, Ground + height * 0.5f, 0)).Cylinder(2.0f, height, 12);
        b.SetColor(palette::StoneDark).At(Vec3(0, Ground + height + 0.25f, 0)).Cylinder(2.3f, 0.5f, 12);
        for (int i = 0; i < 8; ++i) {
            const float a = float(i) * 45.0f;
            b.SetColor(palette::Stone)
                .At(math::Euler(Vec3(0, a, 0)) * Vec3(0, Ground + height + 0.8f, 2.0f), Vec3(0, a, 0))
                .Box(Vec3(0.8f, 0.7f, 0.5f));
        }
        b.SetColor(palette::RoofRed).At(Vec3(0, Ground + height + 2.4f, 0)).Cone(2.4f, 3.4f, 12);
        b.SetColor(palette::WoodDark).At(Vec3(0, Ground + height + 4.6f, 0)).Cylinder(0.05f, 1.2f, 4);
        b.SetColor(palette::BannerBlue).At(Vec3(0.35f, Ground + height + 4.9f, 0)).Box(Vec3(0.7f, 0.45f, 0.03f));
        b.SetColor(palette::Mortar);
        for (float y = Ground + 1.4f; y < Ground + height; y += 1.4f) b.At(Vec3(0, y, 0)).Cylinder(2.02f, 0.05f, 12);
    });
}

std::shared_ptr<Mesh> CourtyardMesh() {
    return CachedMesh("castle.courtyard", [](MeshBuilder& b) {
        // Deep enough towards the camera for the tallest window, which sees the most of it.
        b.SetColor(palette::Courtyard).At(Vec3(0, Ground, -19.0f)).Box(Vec3(24.0f, 0.1f, 36.0f));
        // Side walls that frame the merge grid.
        for (float x : {-1.0f, 1.0f}) {
            b.SetColor(palette::Stone).At(Vec3(x * 11.2f, Ground + 1.2f, -19.0f)).Box(Vec3(1.0f, 2.4f, 36.0f));
            b.SetColor(palette::StoneDark).At(Vec3(x * 11.2f, Ground + 2.45f, -19.0f)).Box(Vec3(1.1f, 0.1f, 36.1f));
        }
        // A few worn flagstones.
        b.SetColor(palette::Courtyard * 0.92f);
        for (int i = 0; i < 14; ++i) {
            const float x = -9.5f + 19.0f * Hash01(uint32_t(i * 2 + 1));
            const float z = -16.0f + 14.0f * Hash01(uint32_t(i * 2 + 2));
            b.At(Vec3(x, Ground + 0.055f, z), Vec3(0, 30.0f * Hash01(uint32_t(i + 40)), 0))
                .Box(Vec3(1.0f, 0.01f, 0.7f));
        }
    });
}

std::shared_ptr<Mesh> MergePadMesh() {
    return CachedMesh("slot.merge", [](MeshBuilder& b) {
        b.SetColor(palette::StoneDark).At(Vec3(0, -0.06f, 0)).Box(Vec3(2.7f, 0.12f, 3.0f));
        b.SetColor(palette::Stone).At(Vec3(0, 0.0f, 0)).Box(Vec3(2.4f, 0.04f, 2.7f));
        b.SetColor(palette::Mortar).At(Vec3(0, 0.025f, 0)).Box(Vec3(0.04f, 0.01f, 2.6f));
        b.At(Vec3(0, 0.025f, 0)).Box(Vec3(2.3f, 0.01f, 0.04f));
    });
}

std::shared_ptr<Mesh> PlatformPadMesh() {
    return CachedMesh("slot.platform", [](MeshBuilder& b) {
        b.SetColor(palette::WoodDark).At(Vec3(0, -0.05f, 0)).Cylinder(1.05f, 0.1f, 16);
        b.SetColor(palette::Wood).At(Vec3(0, 0.0f, 0)).Cylinder(0.95f, 0.03f, 16);
        b.SetColor(palette::Iron);
        for (int i = 0; i < 4; ++i) {
            const float a = float(i) * 90.0f + 45.0f;
            b.At(math::Euler(Vec3(0, a, 0)) * Vec3(0, 0.02f, 0.85f)).Box(Vec3(0.12f, 0.02f, 0.12f));
        }
    });
}

// A soft glowing square frame; its material is its own because the highlight pulses its alpha.
std::shared_ptr<Mesh> HighlightMesh(float width, float depth) {
    return CachedMesh("slot.highlight." + std::to_string(int(width * 100)) + "x" + std::to_string(int(depth * 100)),
                      [&](MeshBuilder& b) {
                          const float t = 0.18f;
                          b.SetColor(Vec4(1.0f, 1.0f, 1.0f, 0.9f));
                          for (float z : {-1.0f, 1.0f})
                              b.At(Vec3(0, 0, z * (depth - t) * 0.5f)).Box(Vec3(width, 0.02f, t));
                          for (float x : {-1.0f, 1.0f})
                              b.At(Vec3(x * (width - t) * 0.5f, 0, 0)).Box(Vec3(t, 0.02f, depth - 2.0f * t));
                          b.SetColor(Vec4(1.0f, 1.0f, 1.0f, 0.25f))
                              .At(Vec3(0, -0.005f, 0))
                              .Box(Vec3(width - 2.0f * t, 0.01f, depth - 2.0f * t));
                      });
}

std::shared_ptr<Mesh> LockMesh() {
    return CachedMesh("slot.lock", [](MeshBuilder& b) {
        // A dark cover on the pad and a padlock standing on it.
        b.SetColor(palette::Rgb(70, 66, 62)).At(Vec3(0, -0.2f, 0)).Box(Vec3(1.8f, 0.04f, 1.8f));
        b.SetColor(palette::Iron).At(Vec3(0, 0.35f, 0)).Box(Vec3(0.3f, 0.5f, 0.08f));
        b.SetColor(palette::Gold).At(Vec3(0, 0.0f, 0)).Box(Vec3(0.7f, 0.55f, 0.3f));
        b.SetColor(palette::GoldEdge).At(Vec3(0, 0.0f, 0.16f)).Box(Vec3(0.12f, 0.2f, 0.03f));
        b.SetColor(palette::Iron);
        for (float x : {-0.2f, 0.2f}) b.At(Vec3(x, 0.38f, 0)).Box(Vec3(0.08f, 0.45f, 0.1f));
        b.At(Vec3(0, 0.6f, 0)).Box(Vec3(0.48f, 0.08f, 0.1f));
    });
}

// A slot: the pad, the anchor a ballista or crate stands on, the highlight and the lock. The collider
// is a thin slab under the pad's top, so a ray towards a ballista standing on the slot meets the
// ballista's own collider first.
GameObject& BuildSlot(Scene& scene, const char* name, const char* layer, GameObject* parent, std::shared_ptr<Mesh> pad,
                      const Vec2& size, float highlightY, float faceDepth = 0.0f) {
    GameObject& root = Node(scene, name, parent);
    SetLayerIfKnown(root, layer);
    AttachMesh(Node(scene, "Pad", &root), std::move(pad));
    GameObject& anchor = Node(scene, "PlacementPosition", &root);
    SetLayerIfKnown(anchor, layer);
    GameObject& highlight = Node(scene, "Highlight", &root, Vec3(0, highlightY, 0));
    auto& glow = AttachMesh(highlight, HighlightMesh(size.x - 0.1f, size.y - 0.1f),
                            OwnTransparentMaterial(Vec4(palette::Highlight, 1.0f), "SlotHighlight"));
    glow.castShadows = false;
    highlight.SetActive(false);
    GameObject& lock = Node(scene, "Lock", &root, Vec3(0, 0.26f, 0));
    AttachMesh(lock, LockMesh());
    lock.SetActive(false);
    auto& collider = root.AddComponent<BoxCollider>();
    collider.size = Vec3(size.x, 0.3f, size.y);
    collider.center = Vec3(0, -0.15f, 0);
    if (faceDepth > 0.0f) {
        // A platform slot also takes a drop on the wall's courtyard face under it, down to faceDepth below
        // the walkway, so its target is as big as a thumb from the camera behind the wall. Rays to a
        // ballista on the walkway pass above that face.
        const float back = WallBack - 0.05f, front = WallFront;
        collider.size = Vec3(size.x, faceDepth, front - back);
        collider.center = Vec3(0, -faceDepth * 0.5f, (front + back) * 0.5f);
    }
    return root;
}

} // namespace

GameObject& BuildCastle(Scene& scene, GameObject* parent) {
    GameObject& root = Node(scene, "Castle", parent);
    // The buildings and the ground inside the walls, each a group the debug options can hide.
    GameObject& buildings = Node(scene, debug::DebugOptions::AllCastleObject, &root);
    AttachMesh(Node(scene, "Wall", &buildings), WallMesh());
    for (float x : {-1.0f, 1.0f})
        AttachMesh(Node(scene, x < 0 ? "TowerLeft" : "TowerRight", &buildings, Vec3(x * 12.6f, 0, 0)), TowerMesh());
    GameObject& ground = Node(scene, debug::DebugOptions::CastleGroundObject, &root);
    AttachMesh(Node(scene, "Courtyard", &ground), CourtyardMesh());
    return root;
}

GameObject& BuildMergeSlot(Scene& scene, GameObject* parent) {
    return BuildSlot(scene, "MergeSlot", "MergeSlot", parent, MergePadMesh(), Vec2(2.7f, 3.0f), 0.06f);
}

GameObject& BuildPlatformSlot(Scene& scene, GameObject* parent) {
    return BuildSlot(scene, "PlatformSlot", "PlatformSlot", parent, PlatformPadMesh(), Vec2(2.3f, 2.2f), 0.26f, 2.6f);
}

} // namespace orrivex::scene::models
