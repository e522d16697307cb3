/*
 * Tests how the draw list chooses and orders what is drawn. Each test places renderers in a scene,
 * builds the list from the registry, the scene and the camera's view, and compares object names in
 * the result. Opaque items are grouped into batches, blended ones run from back to front, and
 * shadow casters are gathered separately against a light's volume.
 */
#include "engine/Camera.h"
#include "engine/EngineFixture.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshBuilder.h"

namespace orrivex::engine {
namespace {

// Holds a scene with one camera at z = -10 looking along +z, so an object at z = 0 is 10 units in
// front of it. The meshes and materials are shared pointers, which lets several renderers use the
// same ones and fall into one batch.
class DrawListTest : public test::EngineTest {
protected:
    DrawListTest() {
        GameObject& cam = scene.CreateObject("Main Camera");
        cam.tag = "MainCamera";
        camera = &cam.AddComponent<Camera>();
        cam.transform().SetPosition({0, 0, -10});
        cube = MeshBuilder().Box({1, 1, 1}).Build();
        ball = MeshBuilder().Sphere(0.5f, 8, 6).Build();
    }

    // Mesh and material may be null, which is how the tests make unfinished renderers. The
    // returned reference lets a test change the renderer or its object afterwards.
    MeshRenderer& Add(const char* name, const Vec3& at, std::shared_ptr<Mesh> mesh,
                      std::shared_ptr<Material> material) {
        GameObject& o = scene.CreateObject(name);
        o.transform().SetPosition(at);
        return o.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    }

    std::vector<std::string> Names(const std::vector<DrawItem>& items) {
        std::vector<std::string> out;
        for (auto& i : items) out.push_back(i.renderer->gameObject().name);
        return out;
    }

    // The view is taken from the camera at the time of the call, so changes to the camera must
    // come first.
    void Build() { list.Build(registry, scene, View::FromCamera(*camera)); }

    RenderRegistry registry;
    Camera* camera = nullptr;
    std::shared_ptr<Mesh> cube, ball;
    std::shared_ptr<Material> stone = Material::Lit({0.8f, 0.8f, 0.8f, 1}),
                              grass = Material::Lit({0.3f, 0.7f, 0.2f, 1});
    DrawList list;
};

// An object is kept when part of it is in view, even if it crosses the edge. The culled count of 3
// is made up of the objects behind, far to the left and past the far plane.
TEST_F(DrawListTest, LeavesOutWhatTheCameraCannotSee) {
    Add("InFront", {0, 0, 0}, cube, stone);
    Add("Behind", {0, 0, -20}, cube, stone);
    Add("FarLeft", {-200, 0, 0}, cube, stone);
    Add("PastFarPlane", {0, 0, 2000}, cube, stone);
    Add("StraddlesTheEdge", {-3.6f, 0, 0}, cube, stone); // partly in view
    Build();
    EXPECT_EQ(Names(list.opaque()), (std::vector<std::string>{"InFront", "StraddlesTheEdge"}));
    EXPECT_EQ(list.culled(), 3);
}

// All the objects stand at the same visible point, so none can be missing because of its position.
// Each differs from the shown one in a single respect.
TEST_F(DrawListTest, SkipsWhatIsOffDisabledUnfinishedOrOnAHiddenLayer) {
    Add("Shown", {0, 0, 0}, cube, stone);
    Add("Disabled", {0, 0, 0}, cube, stone).SetEnabled(false);
    Add("Inactive", {0, 0, 0}, cube, stone).gameObject().SetActive(false);
    Add("NoMesh", {0, 0, 0}, nullptr, stone);
    Add("NoMaterial", {0, 0, 0}, cube, nullptr);
    Add("Destroyed", {0, 0, 0}, cube, stone);
    scene.Destroy(scene.Find("Destroyed"));
    Add("Hidden", {0, 0, 0}, cube, stone).gameObject().SetLayer(8);
    // Clears bit 8 and leaves the rest set, which hides layer 8 alone.
    camera->cullingMask = ~(1 << 8);
    Frame();
    Build();
    EXPECT_EQ(Names(list.opaque()), (std::vector<std::string>{"Shown"}));
}

TEST_F(DrawListTest, GroupsOpaqueByMaterialAndMeshAndSortsBlendedBackToFront) {
    auto glass = Material::Transparent({1, 1, 1, 0.5f});
    auto overlay = Material::Transparent({1, 1, 1, 0.5f});
    overlay->renderQueue = Material::QueueOverlay;
    // The far cube is added before the near one, so keeping the order of creation would not pass.
    Add("StoneCubeFar", {0, 0, 8}, cube, stone);
    Add("GrassBall", {0, 0, 2}, ball, grass);
    Add("StoneBall", {0, 0, 1}, ball, stone);
    Add("StoneCubeNear", {0, 0, 3}, cube, stone);
    Add("OverlayNear", {0, 0, 0}, cube, overlay);
    Add("GlassNear", {0, 0, 1}, cube, glass);
    Add("GlassFar", {0, 0, 9}, cube, glass);
    Build();

    const auto& opaque = list.opaque();
    ASSERT_EQ(opaque.size(), 4u);
    // Items sharing material and mesh sit side by side, nearer first.
    for (size_t i = 0; i < opaque.size(); ++i)
        for (size_t j = i + 2; j < opaque.size(); ++j) {
            // If two items of one batch are apart, the item right after the first must belong to
            // that batch too. An order of stone cube, ball, stone cube fails at i = 0, j = 2,
            // because item 1 is of another batch.
            if (DrawList::SameBatch(opaque[i], opaque[j])) {
                EXPECT_TRUE(DrawList::SameBatch(opaque[i], opaque[i + 1]));
            }
        }
    auto names = Names(opaque);
    auto near = std::find(names.begin(), names.end(), "StoneCubeNear");
    // Keeps the next line from reading past the end when the near cube is the last item.
    ASSERT_NE(near + 1, names.end());
    EXPECT_EQ(*(near + 1), "StoneCubeFar");

    // The distances along the view are 19, 11 and 10, so the farthest glass is drawn first and the
    // overlay last.
    EXPECT_EQ(Names(list.blended()), (std::vector<std::string>{"GlassFar", "GlassNear", "OverlayNear"}));
}

// No camera view takes part here, only the light's matrix. Its box reaches from -10 to 10 on each
// axis, so the cube at x = 500 is outside. The other two are inside and are left out because one
// has casting turned off and the other is transparent.
TEST_F(DrawListTest, ShadowCastersAreOpaqueRenderersThatCastInsideTheLightVolume) {
    Add("Caster", {0, 0, 0}, cube, stone);
    Add("NoShadow", {0, 0, 0}, cube, stone).castShadows = false;
    Add("Glass", {0, 0, 0}, cube, Material::Transparent({1, 1, 1, 0.3f}));
    Add("OutsideLight", {500, 0, 0}, cube, stone);
    list.BuildCasters(registry, scene, glm::orthoLH_NO(-10.f, 10.f, -10.f, 10.f, -10.f, 10.f));
    EXPECT_EQ(Names(list.casters()), (std::vector<std::string>{"Caster"}));
}

} // namespace
} // namespace orrivex::engine
