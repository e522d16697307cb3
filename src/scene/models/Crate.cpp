// Crates and the gift chest. A crate is a wooden box with iron corners (gilded, with a glowing band,
// when upgraded); opening it pops the lid off, folds the sides and lifts the ballista held at its bone
// path. The gift chest floats across the sky under a striped balloon.
#include "scene/models/Models.h"
#include "scene/models/Palette.h"
#include "scene/models/Parts.h"

#include "engine/Animator.h"
#include "engine/AnimatorControllerBuilder.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/render/MeshBuilder.h"

namespace orrivex::scene::models {

using namespace engine;

namespace {

constexpr float CrateSize = 1.5f;

std::shared_ptr<Mesh> CrateBodyMesh(bool upgraded) {
    return CachedMesh(upgraded ? "crate.body.up" : "crate.body", [&](MeshBuilder& b) {
        const float s = CrateSize;
        const Vec3 wood = upgraded ? palette::Rgb(120, 70, 150) : palette::Wood;
        const Vec3 trim = upgraded ? palette::Gold : palette::Iron;
        b.SetColor(wood).At(Vec3(0, s * 0.4f, 0)).Box(Vec3(s, s * 0.8f, s));
        // Planks and the diagonal brace on the front and back.
        b.SetColor(upgraded ? wood * 0.8f : palette::WoodDark);
        for (float z : {-1.0f, 1.0f}) {
            b.At(Vec3(0, s * 0.4f, z * (s * 0.5f + 0.01f)), Vec3(0, 0, 40)).Box(Vec3(s * 1.1f, 0.14f, 0.04f));
            for (float y : {0.15f, 0.65f}) b.At(Vec3(0, s * y, z * (s * 0.5f + 0.015f))).Box(Vec3(s, 0.1f, 0.03f));
        }
        b.SetColor(trim);
        for (float x : {-1.0f, 1.0f})
            for (float z : {-1.0f, 1.0f})
                b.At(Vec3(x * s * 0.5f, s * 0.4f, z * s * 0.5f)).Box(Vec3(0.14f, s * 0.82f, 0.14f));
    });
}

std::shared_ptr<Mesh> CrateLidMesh(bool upgraded) {
    return CachedMesh(upgraded ? "crate.lid.up" : "crate.lid", [&](MeshBuilder& b) {
        const float s = CrateSize;
        b.SetColor(upgraded ? palette::Rgb(140, 84, 170) : palette::Wood)
            .At(Vec3(0, 0.1f, 0))
            .Box(Vec3(s * 1.06f, 0.2f, s * 1.06f));
        b.SetColor(upgraded ? palette::Gold : palette::Iron);
        b.At(Vec3(0, 0.21f, 0)).Box(Vec3(s * 1.08f, 0.04f, 0.16f));
        b.At(Vec3(0, 0.21f, 0)).Box(Vec3(0.16f, 0.04f, s * 1.08f));
        if (upgraded) b.SetColor(palette::Highlight).At(Vec3(0, 0.32f, 0)).Sphere(0.16f, 8, 6);
    });
}

std::shared_ptr<Mesh> CrateGlowMesh() {
    return CachedMesh("crate.glow", [](MeshBuilder& b) {
        const float s = CrateSize;
        b.SetColor(Vec4(palette::CrystalCyan, 0.5f));
        for (float z : {-1.0f, 1.0f})
            b.At(Vec3(0, s * 0.55f, z * (s * 0.5f + 0.03f))).Box(Vec3(s * 0.9f, 0.08f, 0.02f));
        for (float x : {-1.0f, 1.0f})
            b.At(Vec3(x * (s * 0.5f + 0.03f), s * 0.55f, 0)).Box(Vec3(0.02f, 0.08f, s * 0.9f));
    });
}

// The box bursts open: the lid jumps off and tumbles away, the box squashes, and the ballista held at
// "pCube1" rises out of it to full size.
std::shared_ptr<AnimatorController> CrateController() {
    static const std::shared_ptr<AnimatorController> controller = [] {
        const float s = CrateSize;
        const Vec3 lidRest(0, s * 0.8f, 0);
        return AnimatorControllerBuilder("Crate")
            .State("Idle", 2.0f, true)
            .Curve("Box/Lid", CurveProperty::LocalPosition,
                   {{0.0f, lidRest}, {1.0f, lidRest + Vec3(0, 0.04f, 0)}, {2.0f, lidRest}})
            .State("Open", 1.0f)
            .Curve("Box/Lid", CurveProperty::LocalPosition,
                   {{0.0f, lidRest},
                    {0.15f, lidRest + Vec3(0, 0.8f, 0)},
                    {0.5f, lidRest + Vec3(1.6f, 0.4f, -0.6f)},
                    {0.7f, lidRest + Vec3(2.2f, -1.5f, -0.8f)}})
            .Curve("Box/Lid", CurveProperty::LocalEulerAngles, {{0.0f, Vec3(0)}, {0.7f, Vec3(0, 40, -140)}})
            .Curve("Box/Lid", CurveProperty::LocalScale, {{0.0f, Vec3(1)}, {0.6f, Vec3(1)}, {0.75f, Vec3(0)}})
            .Curve("Box/Body", CurveProperty::LocalScale,
                   {{0.0f, Vec3(1)},
                    {0.1f, Vec3(1.1f, 0.85f, 1.1f)},
                    {0.3f, Vec3(1.05f, 0.9f, 1.05f)},
                    {0.75f, Vec3(1.2f, 0.1f, 1.2f)}})
            .Curve("Control_Rig/joint1/jt_Box/pCube1", CurveProperty::LocalPosition,
                   {{0.0f, Vec3(0, 0.1f, 0)}, {0.3f, Vec3(0, 0.9f, 0)}, {0.6f, Vec3(0, 0.4f, 0)}, {0.75f, Vec3(0)}})
            .Curve("Control_Rig/joint1/jt_Box/pCube1", CurveProperty::LocalScale,
                   {{0.0f, Vec3(0.5f)}, {0.3f, Vec3(1.05f)}, {0.75f, Vec3(1.0f)}})
            .Transition("Idle", "Open")
            .OnTrigger("Open")
            .Duration(0.0f)
            .Build();
    }();
    return controller;
}

} // namespace

GameObject& BuildCrate(Scene& scene, bool upgraded, GameObject* parent) {
    GameObject& root = Node(scene, upgraded ? "UpgradedCrate" : "Crate", parent);
    root.tag = "Crate";
    root.AddComponent<Animator>().SetController(CrateController());
    GameObject& box = Node(scene, "Box", &root);
    AttachMesh(Node(scene, "Body", &box), CrateBodyMesh(upgraded));
    AttachMesh(Node(scene, "Lid", &box, Vec3(0, CrateSize * 0.8f, 0)), CrateLidMesh(upgraded));
    if (upgraded) AttachMesh(Node(scene, "Glow", &box), CrateGlowMesh(), AdditiveMaterial());
    GameObject& rig = Node(scene, "Control_Rig", &root);
    GameObject& joint = Node(scene, "joint1", &rig);
    GameObject& jtBox = Node(scene, "jt_Box", &joint);
    Node(scene, "pCube1", &jtBox, Vec3(0, 0.1f, 0), Vec3(0), Vec3(0.5f));
    GameObject& sparkles = BuildCrateSparkles(scene, &root);
    sparkles.transform().SetLocalPosition(Vec3(0, CrateSize * 0.8f, 0));
    sparkles.transform().SetLocalEulerAngles(Vec3(-90, 0, 0)); // the cone opens upwards
    sparkles.SetActive(false);
    auto& collider = root.AddComponent<BoxCollider>();
    collider.size = Vec3(CrateSize * 1.1f, CrateSize, CrateSize * 1.1f);
    collider.center = Vec3(0, CrateSize * 0.5f, 0);
    return root;
}

namespace {

std::shared_ptr<Mesh> ChestMesh() {
    return CachedMesh("gift.chest", [](MeshBuilder& b) {
        b.SetColor(palette::RoofRed).At(Vec3(0, 0.5f, 0)).Box(Vec3(1.8f, 1.0f, 1.2f));
        b.SetColor(palette::Rgb(200, 90, 70)).At(Vec3(0, 1.1f, 0), Vec3(0, 0, 90)).Cylinder(0.6f, 1.8f, 10);
        b.SetColor(palette::Gold);
        b.At(Vec3(0, 0.75f, 0)).Box(Vec3(0.25f, 1.55f, 1.24f));
        b.At(Vec3(0, 0.9f, 0.62f)).Box(Vec3(0.35f, 0.4f, 0.08f));
        for (float x : {-0.85f, 0.85f}) b.At(Vec3(x, 0.8f, 0)).Box(Vec3(0.12f, 1.5f, 1.24f));
    });
}

std::shared_ptr<Mesh> BalloonMesh() {
    return CachedMesh("gift.balloon", [](MeshBuilder& b) {
        // Ropes up from the chest's corners, a basket-free balloon of coloured gores.
        b.SetColor(palette::Rope);
        for (float x : {-0.8f, 0.8f})
            for (float z : {-0.5f, 0.5f})
                b.At(Vec3(x * 0.7f, 2.4f, z * 0.7f), Vec3(z * -14.0f, 0, x * 12.0f)).Box(Vec3(0.05f, 2.6f, 0.05f));
        const Vec3 stripes[] = {palette::Gold, palette::BannerBlue, palette::Highlight, palette::RoofRed};
        for (int i = 0; i < 8; ++i) {
            const float a = float(i) * 45.0f;
            b.SetColor(stripes[i % 4]).At(Vec3(0, 5.2f, 0), Vec3(0, a, 0)).Box(Vec3(0.5f, 2.6f, 3.6f));
        }
        b.SetColor(palette::Gold).At(Vec3(0, 5.2f, 0)).Sphere(1.85f, 12, 8);
        b.SetColor(palette::GoldEdge).At(Vec3(0, 3.6f, 0)).Frustum(0.6f, 1.3f, 0.6f, 10);
    });
}

} // namespace

GameObject& BuildGiftChest(Scene& scene, GameObject* parent) {
    // It rises from low over the meadow left of the road towards its end point high on the right, so
    // its flight crosses the sky over the road in view of the camera for several seconds.
    GameObject& root = Node(scene, "GiftChest", parent, Vec3(-21.0f, -7.0f, 18.0f));
    GameObject& container = Node(scene, "Container", &root);
    constexpr float Size = 1.25f; // big enough to spot and tap at that distance
    AttachMesh(Node(scene, "Chest", &container, Vec3(0), Vec3(0), Vec3(Size)), ChestMesh());
    AttachMesh(Node(scene, "Balloon", &container, Vec3(0), Vec3(0), Vec3(Size)), BalloonMesh());
    auto& collider = root.AddComponent<BoxCollider>();
    // Generous, so a moving target in the sky is easy to tap.
    collider.size = Vec3(5.0f, 9.0f, 5.0f) * Size;
    collider.center = Vec3(0, 3.5f * Size, 0);
    return root;
}

} // namespace orrivex::scene::models
