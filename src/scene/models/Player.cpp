// The player's archer on the castle: a hooded figure in the kingdom's blue with a heavy crossbow held
// at the shoulder. Its shooting clip kicks the crossbow up and sends "Shoot" as the bolt leaves.
#include "scene/models/Models.h"
#include "scene/models/Palette.h"
#include "scene/models/Parts.h"

#include "engine/Animator.h"
#include "engine/AnimatorControllerBuilder.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/MeshBuilder.h"

namespace orrivex::scene::models {

using namespace engine;

namespace {

constexpr Vec3 Cloak = palette::BannerBlue;
constexpr Vec3 Skin = palette::Rgb(240, 200, 160);
// Used both for the crossbow's node and for the position keys of both clips. They have to agree,
// or the crossbow would jump when a clip takes over.
constexpr Vec3 ShoulderPoint{0.0f, 0.78f, 0.05f};
constexpr Vec3 HeadPoint{0.0f, 0.84f, 0.0f};

std::shared_ptr<Mesh> BodyMesh() {
    return CachedMesh("player.body", [](MeshBuilder& b) {
        b.SetColor(palette::WoodDark);
        for (float x : {-0.08f, 0.08f}) {
            // The legs span heights 0 to 0.4 and the torso starts at 0.39, so the small overlap
            // hides the seam. The boots rest on height 0, the model's origin.
            b.At(Vec3(x, 0.2f, 0)).Box(Vec3(0.1f, 0.4f, 0.12f));
            b.At(Vec3(x, 0.03f, 0.03f)).Box(Vec3(0.12f, 0.06f, 0.2f));
        }
        b.SetColor(Cloak).At(Vec3(0, 0.6f, 0)).Box(Vec3(0.34f, 0.42f, 0.22f));
        // The belt is 0.02 wider and deeper than the torso, so its faces stand 0.01 proud and do
        // not flicker against it.
        b.SetColor(palette::Gold).At(Vec3(0, 0.42f, 0)).Box(Vec3(0.36f, 0.05f, 0.24f));
        // A cape down the back.
        b.SetColor(Cloak * 0.8f).At(Vec3(0, 0.5f, -0.13f), Vec3(-8, 0, 0)).Box(Vec3(0.38f, 0.62f, 0.03f));
        // A quiver with a few bolts.
        b.SetColor(palette::Wood).At(Vec3(0.12f, 0.72f, -0.16f), Vec3(-15, 0, -20)).Cylinder(0.06f, 0.34f, 6);
        b.SetColor(palette::Highlight);
        for (float x : {-0.02f, 0.02f})
            b.At(Vec3(0.15f + x, 0.92f, -0.2f), Vec3(-15, 0, -20)).Box(Vec3(0.02f, 0.1f, 0.02f));
    });
}

std::shared_ptr<Mesh> HeadMesh() {
    return CachedMesh("player.head", [](MeshBuilder& b) {
        b.SetColor(Skin).At(Vec3(0, 0.12f, 0)).Box(Vec3(0.2f, 0.2f, 0.2f));
        b.SetColor(Cloak * 0.85f).At(Vec3(0, 0.17f, -0.02f)).Frustum(0.16f, 0.05f, 0.26f, 8); // the hood
        b.SetColor(palette::Shadow);
        // The eyes are centred on the face's front plane at z = 0.1, so half of their 0.01 depth
        // shows.
        for (float x : {-0.05f, 0.05f}) b.At(Vec3(x, 0.13f, 0.1f)).Box(Vec3(0.03f, 0.03f, 0.01f));
    });
}

// The mesh's origin is the shoulder, so turning the node swings arms and crossbow together around
// that point.
std::shared_ptr<Mesh> CrossbowMesh() {
    return CachedMesh("player.crossbow", [](MeshBuilder& b) {
        // Both arms reach forward to the stock.
        b.SetColor(Cloak);
        for (float x : {-0.16f, 0.16f})
            b.At(Vec3(x, -0.04f, 0.12f), Vec3(0, x < 0 ? 20.0f : -20.0f, 0)).Box(Vec3(0.08f, 0.08f, 0.26f));
        b.SetColor(palette::Wood).At(Vec3(0, 0, 0.3f)).Box(Vec3(0.07f, 0.07f, 0.5f));
        b.SetColor(palette::Gold);
        // Each limb is turned so that its outer tip sweeps back, to about z = 0.45 from a middle
        // at 0.5.
        for (float side : {-1.0f, 1.0f})
            b.At(Vec3(side * 0.15f, 0, 0.5f), Vec3(0, side * 20.0f, 0)).Box(Vec3(0.3f, 0.04f, 0.04f));
        b.SetColor(palette::Rope);
        // The string halves turn the other way: their inner ends meet near z = 0.36 and their
        // outer ends come forward to about 0.48, close to the limb tips, so the string looks
        // drawn.
        for (float side : {-1.0f, 1.0f})
            b.At(Vec3(side * 0.14f, 0, 0.42f), Vec3(0, side * -25.0f, 0)).Box(Vec3(0.3f, 0.012f, 0.012f));
        // The 90 degree turn lays the cone, which is built along y, forward along +z as the bolt's
        // tip.
        b.SetColor(palette::Iron).At(Vec3(0, 0.045f, 0.52f), Vec3(90, 0, 0)).Cone(0.03f, 0.08f, 5);
    });
}

// Two states drive the node "Crossbow", found by that name. The trigger "PlayerShoot" leaves Idle
// with no blend, so the shot answers at once. The event fires at 0.06 s, just before the recoil
// peaks at 0.08 s with a 14 degree kick. Shoot plays its full 0.3 s, then blends back over 0.05 s.
// Idle keys a constant position as well, so it holds the crossbow at the shoulder after a shot.
std::shared_ptr<AnimatorController> PlayerController() {
    static const std::shared_ptr<AnimatorController> controller =
        AnimatorControllerBuilder("Player")
            .State("Idle", 2.0f, true)
            .Curve("Crossbow", CurveProperty::LocalEulerAngles,
                   {{0.0f, Vec3(0)}, {1.0f, Vec3(3, 0, 0)}, {2.0f, Vec3(0)}})
            .Curve("Crossbow", CurveProperty::LocalPosition, {{0.0f, ShoulderPoint}, {2.0f, ShoulderPoint}})
            .State("Shoot", 0.3f)
            .Event(0.06f, "Shoot")
            .Curve("Crossbow", CurveProperty::LocalEulerAngles,
                   {{0.0f, Vec3(0)}, {0.08f, Vec3(-14, 0, 0)}, {0.3f, Vec3(0)}})
            .Curve("Crossbow", CurveProperty::LocalPosition,
                   {{0.0f, ShoulderPoint}, {0.08f, ShoulderPoint + Vec3(0, 0.02f, -0.08f)}, {0.3f, ShoulderPoint}})
            .Transition("Idle", "Shoot")
            .OnTrigger("PlayerShoot")
            .Duration(0.0f)
            .Transition("Shoot", "Idle")
            .ExitTime(1.0f)
            .Duration(0.05f)
            .Build();
    return controller;
}

} // namespace

// The animator sits on the root and its curves address children by name, so renaming "Crossbow"
// here means renaming it in the controller too.
GameObject& BuildPlayerCharacter(Scene& scene, GameObject* parent) {
    GameObject& root = Node(scene, "Player", parent);
    root.AddComponent<Animator>().SetController(PlayerController());
    AttachMesh(Node(scene, "Body", &root), BodyMesh());
    AttachMesh(Node(scene, "Head", &root, HeadPoint), HeadMesh());
    AttachMesh(Node(scene, "Crossbow", &root, ShoulderPoint), CrossbowMesh());
    return root;
}

} // namespace orrivex::scene::models
