// The land around the castle: a wide meadow, the sandy road from the far end to the wall, and trees,
// rocks and bushes along both sides. Everything is placed from a fixed seed and merged into a few
// meshes, so the whole landscape costs a handful of draws.
#include "scene/models/Models.h"

#include "debug/options/DebugOptions.h"
#include "scene/models/Palette.h"
#include "scene/models/Parts.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orrivex::scene::models {

using namespace engine;

namespace {

constexpr float GroundY = -9.4f;
// Sets both the width of the strip and the margin kept free of plants, so a wider road pushes the
// plants out with it.
constexpr float RoadHalfWidth = 3.4f;

float DegreesOf(float radians) { return radians * 180.0f / 3.14159265f; }

// Distance across the ground (x-z) from a point to the road's polyline.
float DistanceToRoad(const std::vector<Vec3>& road, const Vec3& p) {
    // With an empty road this value is returned unchanged, so every point counts as far away.
    float best = std::numeric_limits<float>::max();
    for (size_t i = 0; i + 1 < road.size(); ++i) {
        const Vec2 a(road[i].x, road[i].z), b(road[i + 1].x, road[i + 1].z), q(p.x, p.z);
        const Vec2 ab = b - a;
        const float len2 = glm::dot(ab, ab);
        // Projects the point onto the segment and clamps to its ends. For a segment from (0, 0) to
        // (0, 10) and the point (3, 14), 140 / 100 clamps to 1 and the distance is 5, measured to
        // the end. A segment of zero length uses its start, which avoids dividing by zero.
        const float t = len2 > 0.0f ? std::clamp(glm::dot(q - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        best = std::min(best, glm::distance(q, a + ab * t));
    }
    // A single point forms no segment, so the loop above has not measured it.
    if (road.size() == 1) best = glm::distance(Vec2(p.x, p.z), Vec2(road[0].x, road[0].z));
    return best;
}

void Tree(MeshBuilder& b, const Vec3& at, float size, uint32_t seed) {
    b.SetColor(palette::TreeTrunk).At(at + Vec3(0, 1.0f * size, 0)).Cylinder(0.3f * size, 2.0f * size, 6);
    // About four trees in ten get a round crown. Shape and tint depend on the seed alone, so the
    // same seed gives the same tree.
    const bool round = Hash01(seed) < 0.4f;
    const Vec3 leaf = glm::mix(palette::TreeLeaf, palette::TreeLeafLight, Hash01(seed + 7));
    if (round) {
        b.SetColor(leaf).At(at + Vec3(0, 3.2f * size, 0)).Sphere(1.8f * size, 8, 6);
        b.SetColor(leaf * 0.9f).At(at + Vec3(0.7f * size, 2.6f * size, 0.4f * size)).Sphere(1.1f * size, 6, 4);
    } else {
        // Cone centres rise by 1.2 while each cone is 2.2 tall, so neighbours overlap by 1.0
        // (times size) and no trunk shows between them.
        for (int i = 0; i < 3; ++i)
            b.SetColor(leaf * (1.0f - 0.06f * float(i)))
                .At(at + Vec3(0, (1.8f + 1.2f * float(i)) * size, 0))
                .Cone((2.0f - 0.5f * float(i)) * size, 2.2f * size, 7);
    }
}

void Rock(MeshBuilder& b, const Vec3& at, float size, uint32_t seed) {
    // The centre sits 0.3 above the ground but the flattened sphere reaches 0.64 down (times
    // size), so the rock is partly sunk and shows no gap when tilted.
    b.SetColor(glm::mix(palette::Rock, palette::RockDark, Hash01(seed)))
        .At(at + Vec3(0, 0.3f * size, 0),
            Vec3(20.0f * Hash01(seed + 1), 360.0f * Hash01(seed + 2), 15.0f * Hash01(seed + 3)),
            Vec3(1.4f, 0.8f, 1.0f) * size)
        .Sphere(0.8f, 5, 3);
}

void Bush(MeshBuilder& b, const Vec3& at, float size, uint32_t seed) {
    const Vec3 leaf = glm::mix(palette::GrassDark, palette::TreeLeaf, Hash01(seed));
    b.SetColor(leaf).At(at + Vec3(0, 0.4f * size, 0)).Sphere(0.8f * size, 6, 4);
    b.SetColor(leaf * 0.92f).At(at + Vec3(0.6f * size, 0.3f * size, 0.2f * size)).Sphere(0.55f * size, 6, 4);
}

} // namespace

GameObject& BuildRoadScenery(Scene& scene, const std::vector<Vec3>& road, GameObject* parent) {
    GameObject& root = Node(scene, "Scenery", parent);

    MeshBuilder ground;
    ground.SetFlatShading(true);
    // The slab is centred half its thickness below GroundY, which puts its top exactly at GroundY.
    ground.SetColor(palette::Grass).At(Vec3(0, GroundY - 0.05f, 90.0f)).Box(Vec3(260.0f, 0.1f, 200.0f));
    // Patches of darker grass break up the meadow.
    for (uint32_t i = 0; i < 40; ++i) {
        // Three consecutive seeds per patch keep position and turn independent. The patch's top
        // lies 0.01 above the meadow, so the two do not flicker.
        const Vec3 p(-90.0f + 180.0f * Hash01(i * 3 + 11), GroundY + 0.005f, 5.0f + 170.0f * Hash01(i * 3 + 12));
        ground.SetColor(palette::GrassDark)
            .At(p, Vec3(0, 360.0f * Hash01(i * 3 + 13), 0))
            .Box(Vec3(6.0f + 8.0f * Hash01(i), 0.01f, 4.0f));
    }
    GameObject& land = Node(scene, debug::DebugOptions::RoadAndHillsObject, &root);
    AttachMesh(Node(scene, "Ground", &land), ground.Build());

    // With fewer than two points there is no "Road" node at all.
    if (road.size() >= 2) {
        MeshBuilder strip;
        strip.SetFlatShading(true);
        for (size_t i = 0; i + 1 < road.size(); ++i) {
            const Vec3 a = road[i], b = road[i + 1];
            const Vec3 d = b - a;
            const float len = glm::length(d);
            // Skips repeated points, whose length near zero would spoil the division below.
            if (len < 1e-4f) continue;
            // The box's length runs along z, hence atan2(x, z): a direction of (1, 0, 1) gives 45
            // degrees.
            const float yaw = DegreesOf(std::atan2(d.x, d.z));
            // A positive turn about x dips the +z end, so a climbing segment needs a negative
            // pitch. The clamp keeps rounding from pushing asin out of its domain.
            const float pitch = -DegreesOf(std::asin(std::clamp(d.y / len, -1.0f, 1.0f)));
            const Vec3 mid = (a + b) * 0.5f;
            // Segments whose middle lies below the ground are lifted onto it.
            const float y = std::max(mid.y, GroundY) + 0.02f;
            strip.SetColor(palette::RoadEdge)
                .At(Vec3(mid.x, y, mid.z), Vec3(pitch, yaw, 0))
                .Box(Vec3(RoadHalfWidth * 2.0f + 0.8f, 0.04f, len + 0.6f));
            // The sand lies 0.02 above the edge strip, which sticks out 0.4 on each side. Both are
            // 0.6 longer than the segment, so neighbours overlap and bends show no gap.
            strip.SetColor(palette::Road)
                .At(Vec3(mid.x, y + 0.02f, mid.z), Vec3(pitch, yaw, 0))
                .Box(Vec3(RoadHalfWidth * 2.0f, 0.04f, len + 0.6f));
        }
        AttachMesh(Node(scene, "Road", &land), strip.Build());
    }

    // Trees, rocks and bushes off the road, thinning towards the wall where the view must stay clear.
    MeshBuilder plants;
    plants.SetFlatShading(true);
    // A rejected spot is skipped, not retried, so fewer than 160 plants may appear, and changing
    // the road never moves those that remain.
    for (uint32_t i = 0; i < 160; ++i) {
        const Vec3 p(-70.0f + 140.0f * Hash01(i * 5 + 1), GroundY, 6.0f + 180.0f * Hash01(i * 5 + 2));
        const float clear = DistanceToRoad(road, p);
        if (clear < RoadHalfWidth + 3.0f) continue;
        // Keeps a strip 32 wide in front of the wall free, whatever the road does.
        if (p.z < 14.0f && std::abs(p.x) < 16.0f) continue;
        const float kind = Hash01(i * 5 + 3);
        const float size = 0.8f + 0.7f * Hash01(i * 5 + 4);
        // Half of the accepted spots become trees, a quarter rocks and a quarter bushes on
        // average; a `kind` of 0.6 gives a rock.
        if (kind < 0.5f) Tree(plants, p, size * 1.3f, i);
        else if (kind < 0.75f) Rock(plants, p, size, i);
        else Bush(plants, p, size, i);
    }
    // All plants end up in one mesh under the props node, so they can be hidden together but not
    // one by one.
    AttachMesh(Node(scene, "Plants", &Node(scene, debug::DebugOptions::PropsObject, &root)), plants.Build());
    return root;
}

} // namespace orrivex::scene::models
