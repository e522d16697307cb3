/*
 * Checks the geometry a MeshBuilder produces and the bookkeeping of the Mesh it hands over. A
 * parameterised test runs a table of shapes: each case fills a fresh builder, Build returns the
 * mesh, and its counts, normals, winding, bounds and version are compared with the table. Separate
 * tests cover merging coloured parts, appending a finished mesh under a placement and tint, and
 * how Mesh tracks changes. The winding check is shared, because a wrongly turned triangle leaves
 * the counts and bounds unchanged.
 */
#include "engine/render/MeshBuilder.h"

#include <gtest/gtest.h>

#include <functional>

namespace orrivex::engine {
namespace {

// Every triangle faces the way its vertex normals point (clockwise from the front, left-handed).
int TrianglesFacingAway(const Mesh& m) {
    int wrong = 0;
    // Writing t + 2 < size rather than t < size - 2 keeps an empty index list from wrapping the
    // unsigned subtraction, and skips an incomplete last triangle.
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
        Vec3 face = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        // The sum of the three normals stands for the average direction, as only the sign matters.
        // Using <= also counts a triangle of zero area, whose cross product is zero, so collapsed
        // triangles at a pole or tip would fail the test.
        if (glm::dot(face, m.normals[a] + m.normals[b] + m.normals[c]) <= 0.0f) ++wrong;
    }
    return wrong;
}

void ExpectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// One row of the shape table. The name becomes the test's suffix, so it must be unique and made of
// characters GoogleTest accepts in a test name.
struct PrimitiveCase {
    const char* name;
    // Only adds parts to the builder it is given; the test itself calls Build afterwards.
    std::function<void(MeshBuilder&)> build;
    size_t vertices;
    size_t indices;
    Vec3 boundsMin;
    Vec3 boundsMax;
};

class PrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveTest, HasExpectedCountsUnitNormalsOutwardWindingAndBounds) {
    const PrimitiveCase& p = GetParam();
    MeshBuilder b;
    p.build(b);
    auto mesh = b.Build();
    EXPECT_EQ(mesh->vertexCount(), p.vertices);
    EXPECT_EQ(mesh->indices.size(), p.indices);
    EXPECT_TRUE(mesh->IsValid());
    for (const Vec3& n : mesh->normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
    EXPECT_EQ(TrianglesFacingAway(*mesh), 0);
    ExpectNear(mesh->bounds().min, p.boundsMin);
    ExpectNear(mesh->bounds().max, p.boundsMax);
    // Building counts as exactly one change, however many vertices were added.
    EXPECT_EQ(mesh->version(), 1u);
}

// The round shapes' counts fit a seam column that is stored twice: 16 segments need 17 columns.
// The sphere has 17 * 13 = 221 vertices, and 16 * 11 * 6 = 1056 indices because the two pole bands
// have one triangle per segment instead of two. The short capsule's height of 1 is less than its
// diameter of 2, so no straight part is left and its bounds are those of a sphere of radius 1.
INSTANTIATE_TEST_SUITE_P(
    Primitives, PrimitiveTest,
    ::testing::Values(
        PrimitiveCase{"Box",
                      [](MeshBuilder& b) {
                          // Six faces of four vertices give 24, since corners are not shared
                          // between faces with different normals; two triangles a face give 36
                          // indices.
                          b.Box({2, 4, 6});
                      },
                      24,
                      36,
                      {-1, -2, -3},
                      {1, 2, 3}},
        PrimitiveCase{"Plane",
                      [](MeshBuilder& b) {
                          // 2 by 3 cells need 3 * 4 = 12 grid vertices and 2 * 3 * 6 = 36 indices.
                          b.Plane({4, 2}, 2, 3);
                      },
                      12,
                      36,
                      {-2, 0, -1},
                      {2, 0, 1}},
        PrimitiveCase{"Cylinder", [](MeshBuilder& b) { b.Cylinder(1, 2, 16); }, 70, 192, {-1, -1, -1}, {1, 1, 1}},
        PrimitiveCase{"Cone", [](MeshBuilder& b) { b.Cone(1, 3, 16); }, 52, 96, {-1, -1.5f, -1}, {1, 1.5f, 1}},
        PrimitiveCase{"Sphere", [](MeshBuilder& b) { b.Sphere(2, 16, 12); }, 221, 1056, {-2, -2, -2}, {2, 2, 2}},
        PrimitiveCase{"Capsule",
                      [](MeshBuilder& b) { b.Capsule(0.5f, 3, 16, 6); },
                      238,
                      1152,
                      {-0.5f, -1.5f, -0.5f},
                      {0.5f, 1.5f, 0.5f}},
        PrimitiveCase{
            "ShortCapsuleIsASphere", [](MeshBuilder& b) { b.Capsule(1, 1, 8, 3); }, 63, 240, {-1, -1, -1}, {1, 1, 1}},
        PrimitiveCase{"FlatShadedBox",
                      [](MeshBuilder& b) {
                          // Flat shading gives each triangle its own three vertices, so the box
                          // goes from 24 vertices to 36, one per index.
                          b.SetFlatShading(true).Box({1, 1, 1});
                      },
                      36,
                      36,
                      {-0.5f, -0.5f, -0.5f},
                      {0.5f, 0.5f, 0.5f}},
        PrimitiveCase{"MirroredPartKeepsOutwardFaces",
                      [](MeshBuilder& b) {
                          // A negative scale on one axis reverses the winding, so the builder has
                          // to turn the triangles back for the facing check to pass.
                          b.At({0, 0, 0}, {0, 0, 0}, {-1, 1, 1}).Cone(1, 2, 8);
                      },
                      28,
                      48,
                      {-1, -1, -1},
                      {1, 1, 1}},
        PrimitiveCase{"RotatedScaledBox",
                      [](MeshBuilder& b) {
                          // The scale applies before the turn: half sizes 0.5, 1, 1.5 become 1.5,
                          // 1, 0.5 after 90 degrees about Y, and the move then puts x at 8.5 to
                          // 11.5.
                          b.At({10, 0, 0}, {0, 90, 0}, {1, 2, 3}).Box({1, 1, 1});
                      },
                      24,
                      36,
                      {8.5f, -1, -0.5f},
                      {11.5f, 1, 0.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeshBuilderTest, PartsMergeIntoOneMeshWithTheirOwnColours) {
    MeshBuilder b;
    const Vec4 wood(0.6f, 0.4f, 0.2f, 1.0f), iron(0.5f, 0.5f, 0.55f, 1.0f);
    b.SetColor(wood).Box({1, 1, 1}).SetColor(iron).At({0, 2, 0}).Sphere(0.5f, 8, 6);
    auto mesh = b.Build();
    ASSERT_EQ(mesh->colors.size(), mesh->vertexCount());
    EXPECT_EQ(mesh->colors.front(), wood);
    EXPECT_EQ(mesh->colors.back(), iron);
    // The sphere's centre at 2 plus its radius of 0.5; the box ends at 0.5.
    EXPECT_NEAR(mesh->bounds().max.y, 2.5f, 1e-4f);
    EXPECT_EQ(TrianglesFacingAway(*mesh), 0);
    EXPECT_TRUE(b.mesh().positions.empty()) << "Build hands the mesh over";
}

TEST(MeshBuilderTest, AppendedMeshIsPlacedAndTintedByTheBuilder) {
    MeshBuilder partBuilder;
    partBuilder.SetColor(Vec4(1, 0.5f, 1, 1)).Box({1, 1, 1});
    auto part = partBuilder.Build();

    MeshBuilder b;
    // The second At replaces the first placement instead of adding to it, which the bounds from
    // -5.5 to 5.5 on z confirm. Append leaves the part itself intact, so it can be added twice.
    b.SetColor(Vec4(0.5f, 1, 1, 1)).At({0, 0, 5}, {90, 0, 0}).Append(*part).At({0, 0, -5}).Append(*part);
    auto mesh = b.Build();
    EXPECT_EQ(mesh->vertexCount(), 2 * part->vertexCount());
    EXPECT_EQ(mesh->indices.size(), 2 * part->indices.size());
    // The tint multiplies the part's own colours: (1, 0.5, 1) times (0.5, 1, 1) is (0.5, 0.5, 1).
    EXPECT_EQ(mesh->colors.front(), Vec4(0.5f, 0.5f, 1, 1));
    ExpectNear(mesh->bounds().min, {-0.5f, -0.5f, -5.5f});
    ExpectNear(mesh->bounds().max, {0.5f, 0.5f, 5.5f});
    EXPECT_EQ(TrianglesFacingAway(*mesh), 0);
}

TEST(MeshTest, ChangesBumpTheVersionAndRecomputeBounds) {
    Mesh m;
    m.positions = {{0, 0, 0}, {1, 0, 0}, {0, 3, 0}};
    m.normals.assign(3, Vec3(0, 0, -1));
    m.indices = {0, 2, 1};
    // The arrays are public and filled directly, so the mesh has to be told of the edit before its
    // version moves.
    m.MarkChanged();
    EXPECT_EQ(m.version(), 1u);
    EXPECT_TRUE(m.IsValid());
    ExpectNear(m.bounds().max, {1, 3, 0});
    m.indices.push_back(7);
    EXPECT_FALSE(m.IsValid()) << "an index past the vertices";
    // Clear bumps the version without a MarkChanged call, and an empty mesh reports bounds of zero
    // size.
    m.Clear();
    EXPECT_EQ(m.version(), 2u);
    ExpectNear(m.bounds().size(), {0, 0, 0});
}

} // namespace
} // namespace orrivex::engine
