// What the renderer builds on the processor before it touches GL: instanced batches from the sorted
// draw list, particle billboards, and the glyph quads of floating labels.
#include "desktop/BillboardBuilder.h"
#include "desktop/LabelGeometry.h"
#include "desktop/MeshBatches.h"

#include "engine/EngineFixture.h"
#include "engine/ParticleSystem.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/TextLabel3D.h"
#include "engine/ui/text/FontLibrary.h"
#include "engine/ui/texture/TextureRegistry.h"

#include <algorithm>
#include <set>

namespace orrivex::desktop::test {

using engine::DrawItem;
using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::MeshBuilder;
using engine::MeshRenderer;
using engine::Particle;
using engine::ParticleSettings;
using engine::ParticleSystem;
using engine::SimulationSpace;
using engine::TextLabel3D;
using engine::TextureRegistry;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using engine::test::EngineTest;
namespace {

// Helpers that put renderers and particle systems into the fixture's scene. The meshes and the
// material are shared members, so two renderers given the same one hold the same pointer and can
// be batched together.
class SceneGeometryTest : public EngineTest {
protected:
    MeshRenderer& Renderer(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                           Vec3 scale = Vec3(1.0f)) {
        GameObject& o = scene.CreateObject(name);
        o.transform().SetLocalScale(scale);
        return o.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    }
    // The item borrows raw pointers from the renderer, so it is valid only while that renderer and
    // its mesh and material live.
    static DrawItem Item(const MeshRenderer& r) {
        return {&r, r.mesh.get(), r.material.get(), r.transform().localToWorldMatrix(), 0.0f};
    }

    // Positions are in world space and are not offset by the object's own position: an object at z
    // 20 with a particle at z 20 shows it at 20, not 40. The object's position still matters for
    // ordering whole systems.
    ParticleSystem& Particles(const char* name, Vec3 at, std::vector<Vec3> positions, float size = 1.0f) {
        GameObject& o = scene.CreateObject(name);
        o.transform().SetPosition(at);
        ParticleSettings s;
        // Keeps the system from starting by itself, so the particles set below are the ones the
        // test sees.
        s.playOnAwake = false;
        s.simulationSpace = SimulationSpace::World;
        auto& ps = o.AddComponent<ParticleSystem>(s);
        std::vector<Particle> in;
        for (const Vec3& p : positions) {
            Particle particle;
            particle.position = p;
            particle.size = size;
            in.push_back(particle);
        }
        ps.SetParticles(in);
        return ps;
    }

    std::shared_ptr<Mesh> cube = MeshBuilder().Box({1, 1, 1}).Build();
    std::shared_ptr<Mesh> ball = MeshBuilder().Sphere(0.5f, 8, 6).Build();
    std::shared_ptr<Material> stone = Material::Lit({0.8f, 0.8f, 0.8f, 1});
};

// Five items give four batches. The negative x scale flips the winding of the mirrored one, so it
// needs a draw of its own, and c cannot join a and b across it because batches keep the order of
// the list. The last item breaks the run by its mesh.
TEST_F(SceneGeometryTest, NeighboursSharingMeshMaterialAndHandednessShareADraw) {
    MeshRenderer& a = Renderer("a", cube, stone);
    MeshRenderer& b = Renderer("b", cube, stone);
    // Colour is stored per instance, so a different one must not split the batch.
    b.color = {1, 0, 0, 1};
    MeshRenderer& mirrored = Renderer("mirrored", cube, stone, {-1, 1, 1});
    MeshRenderer& c = Renderer("c", cube, stone);
    MeshRenderer& other = Renderer("other", ball, stone);
    std::vector<InstanceData> instances;
    std::vector<MeshBatch> batches;
    BuildMeshBatches({Item(a), Item(b), Item(mirrored), Item(c), Item(other)}, instances, batches);

    ASSERT_EQ(batches.size(), 4u);
    struct Expect {
        size_t first, count;
        bool mirrored;
    } expect[] = {{0, 2, false}, {2, 1, true}, {3, 1, false}, {4, 1, false}};
    for (size_t i = 0; i < batches.size(); ++i) {
        EXPECT_EQ(batches[i].firstInstance, expect[i].first) << i;
        EXPECT_EQ(batches[i].count, expect[i].count) << i;
        EXPECT_EQ(batches[i].mirrored, expect[i].mirrored) << i;
    }
    // Each instance carries its own renderer's colour and matrix.
    EXPECT_EQ(instances[1].color, Vec4(1, 0, 0, 1));
    // Column 0, row 0 of the matrix is the x scale, which is -1 for the mirrored cube.
    EXPECT_EQ(instances[2].model[0][0], -1.0f);
}

// The camera sits at the origin looking along +z with x to the right and y up, so depth is simply
// z. Sorting happens on two levels: systems against each other, then particles within a system.
TEST_F(SceneGeometryTest, ParticlesFaceTheCameraAtTheirSizeAndDrawBackToFront) {
    ParticleSystem& near = Particles("near", {0, 0, 2}, {{0, 0, 2}});
    ParticleSystem& far = Particles("far", {0, 0, 20}, {{0, 0, 20}, {1, 0, 25}, {0, 0, 10}}, 2.0f);
    BillboardBuilder b;
    b.Begin({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0});
    // The near system is added first, so keeping the order of the calls would fail the test.
    b.Add(near, 0);
    b.Add(far, 42);
    b.Finish();

    ASSERT_EQ(b.batches().size(), 2u);
    EXPECT_EQ(b.batches()[0].textureId, 42u); // the farther system first
    // Three particles with two triangles each make 3 * 6 = 18 indices.
    EXPECT_EQ(b.batches()[0].indexCount, 18u);
    EXPECT_EQ(b.batches()[1].textureId, 0u);
    EXPECT_EQ(b.particleCount(), 4);
    // Within the far system, the deepest particle comes first; every quad lies across the view.
    const auto& v = b.vertices();
    // Each particle has four vertices, so 0 to 3 belong to the one at z 25, 4 to 7 to z 20 and 8
    // to 11 to z 10.
    EXPECT_FLOAT_EQ(v[0].position.z, 25.0f);
    EXPECT_FLOAT_EQ(v[8].position.z, 10.0f);
    for (int corner = 0; corner < 4; ++corner) EXPECT_FLOAT_EQ(v[size_t(corner)].position.z, 25.0f);
    // Corner 0 is bottom left and corner 2 the one diagonally opposite, so their difference gives
    // the full width and height.
    EXPECT_FLOAT_EQ(v[2].position.x - v[0].position.x, 2.0f); // the particle's size across
    EXPECT_FLOAT_EQ(v[2].position.y - v[0].position.y, 2.0f);
    EXPECT_EQ(v[0].uv, Vec2(0, 1)); // bottom left shows the picture's bottom row
}

// The empty system is added before the filled one and must not leave a batch of its own behind.
TEST_F(SceneGeometryTest, TurnedParticlesKeepTheirSizeAndEmptySystemsDrawNothing) {
    ParticleSystem& empty = Particles("empty", {0, 0, 5}, {});
    ParticleSystem& one = Particles("one", {0, 0, 5}, {{0, 0, 5}});
    std::vector<Particle> live;
    one.GetParticles(live);
    live[0].rotation = 45.0f;
    one.SetParticles(live);
    BillboardBuilder b;
    b.Begin({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0});
    b.Add(empty, 0);
    b.Add(one, 0);
    b.Finish();
    ASSERT_EQ(b.batches().size(), 1u);
    const auto& v = b.vertices();
    // Turned by 45 degrees the corners sit on the axes, half the diagonal from the centre.
    EXPECT_NEAR(glm::length(v[0].position - Vec3(0, 0, 5)), std::sqrt(0.5f), 1e-5f);
    // The unturned corner is at (-0.5, -0.5). A counter-clockwise turn takes it to (0, -0.707),
    // while a clockwise one would give (-0.707, 0), so this also fixes the direction.
    EXPECT_NEAR(v[0].position.x, 0.0f, 1e-5f);
}

// Lays labels out with the real interface font. Skipping inside SetUp keeps the test body from
// running, so no test here has to handle missing fonts.
class LabelGeometryTest : public SceneGeometryTest {
protected:
    void SetUp() override {
        std::string error;
        if (!fonts.Load(engine::ui::FontLibrary::DefaultFolder(), error))
            GTEST_SKIP() << "no interface font: " << error;
    }
    TextLabel3D& Label(const char* text, Vec3 at) {
        GameObject& o = scene.CreateObject(text);
        o.transform().SetPosition(at);
        auto& l = o.AddComponent<TextLabel3D>();
        l.text = text;
        return l;
    }
    // The extent of the quads drawn in the label's colour (not its outline).
    static void Extent(const LabelGeometry& g, const Vec4& color, Vec3& lo, Vec3& hi) {
        // Starts inside out, so the first matching vertex sets both ends. If none matches, the
        // limits stay reversed and the checks on them fail instead of passing by accident.
        lo = Vec3(1e9f);
        hi = Vec3(-1e9f);
        for (const auto& v : g.vertices())
            if (v.color == color) {
                lo = glm::min(lo, v.position);
                hi = glm::max(hi, v.position);
            }
    }
    // Must stay above the fonts, since members are initialised in order of declaration and the
    // fonts are built on it.
    TextureRegistry textures;
    engine::ui::FontLibrary fonts{textures};
    LabelCamera camera;
};

// The outline is turned off so that the vertex count covers the digits alone. The tolerances leave
// room for digits whose shapes are not exactly centred or exactly as tall as a capital.
TEST_F(LabelGeometryTest, LabelsAreCentredOnTheirAnchorAtTheirCapitalHeight) {
    TextLabel3D& label = Label("12", {3, 2, 10});
    label.size = 1.0f;
    label.outlineWidth = 0.0f;
    LabelGeometry g;
    g.Build({&label}, camera, fonts);
    ASSERT_EQ(g.labelsDrawn(), 1);
    EXPECT_EQ(g.vertices().size(), 8u); // two digits, one quad each
    Vec3 lo, hi;
    Extent(g, label.color, lo, hi);
    EXPECT_NEAR((lo.x + hi.x) * 0.5f, 3.0f, 0.1f);
    EXPECT_NEAR((lo.y + hi.y) * 0.5f, 2.0f, 0.1f);
    EXPECT_NEAR(hi.y - lo.y, 1.0f, 0.15f); // digits stand about as tall as capitals
}

TEST_F(LabelGeometryTest, FarLabelsGrowToTheirMinimumPixelHeight) {
    TextLabel3D& label = Label("7", {0, 0, 500});
    label.size = 0.5f;
    label.outlineWidth = 0.0f;
    label.minPixelHeight = 20.0f;
    LabelGeometry g;
    g.Build({&label}, camera, fonts);
    Vec3 lo, hi;
    Extent(g, label.color, lo, hi);
    // Dividing the world height by the size of one pixel at the label's depth of 500 turns it back
    // into pixels on the screen.
    const float pixels = (hi.y - lo.y) / LabelGeometry::WorldPerPixel(camera, 500.0f);
    EXPECT_NEAR(pixels, 20.0f, 3.0f);
}

// Three labels must drop out, each for a different cause: one behind the camera, one on an
// inactive object and one with no text. Only the outlined digit remains, giving 9 quads of 4
// vertices.
TEST_F(LabelGeometryTest, OutlinesGoUnderneathAndHiddenOrBehindLabelsAreSkipped) {
    TextLabel3D& outlined = Label("5", {0, 0, 10});
    outlined.depthTest = false;
    TextLabel3D& behind = Label("behind", {0, 0, -10});
    TextLabel3D& hidden = Label("hidden", {0, 0, 10});
    hidden.gameObject().SetActive(false);
    TextLabel3D& blank = Label("", {0, 0, 10});
    LabelGeometry g;
    g.Build({&outlined, &behind, &hidden, &blank}, camera, fonts);
    EXPECT_EQ(g.labelsDrawn(), 1);
    // Eight outline copies, then the letter itself last, so it lies on top.
    ASSERT_EQ(g.vertices().size(), 9u * 4u);
    EXPECT_EQ(g.vertices().front().color, outlined.outlineColor);
    EXPECT_EQ(g.vertices().back().color, outlined.color);
    // Checked first because none_of is true for an empty list, which would let the next check pass
    // without looking at a batch.
    ASSERT_FALSE(g.batches().empty());
    EXPECT_TRUE(std::none_of(g.batches().begin(), g.batches().end(), [](const LabelBatch& b) { return b.depthTest; }));
}

// The zoom takes about 2300 steps of 0.2 percent, yet may ask for at most 30 raster sizes. Sizes
// must also stay within 6 to 160, even for exact sizes outside that range.
TEST(LabelRasterSizeTest, AZoomingCameraReusesAFewGlyphSizes) {
    // A slow zoom from far to near: every frame a slightly different exact size.
    std::set<int> sizes;
    for (float exact = 4.0f; exact <= 400.0f; exact *= 1.002f) {
        const int size = LabelGeometry::RasterSize(exact);
        sizes.insert(size);
        EXPECT_GE(size, 6);
        EXPECT_LE(size, 160);
        // Never far from the size shown, within the range a page holds.
        if (exact >= 6.0f && exact <= 160.0f) {
            // The allowance is 15 percent plus half a pixel for rounding to a whole size: 2 pixels
            // at size 10, 15.5 at size 100.
            EXPECT_LE(std::abs(float(size) - exact), exact * 0.15f + 0.5f) << exact;
        }
    }
    EXPECT_LE(sizes.size(), 30u);
}

} // namespace
} // namespace orrivex::desktop::test
