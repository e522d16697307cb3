/*
 * Checks how ShadowCasterCache splits shadow casters between a kept layer and those redrawn each
 * frame. Update takes the frame's items, the light's matrix and the map size, and returns a plan:
 * whether to redraw the kept layer, which item indices are kept or moving, and which rectangles to
 * restore from the copy. The cache remembers earlier calls, so the tests feed it frames in
 * sequence and count them against SettleFrames. Footprint and Merge, which deal in texel
 * rectangles, are tested on their own at the end.
 */
#include "engine/render/ShadowCasterCache.h"

#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace orrivex::engine {
namespace {

using Plan = ShadowCasterCache::Plan;
constexpr int Size = 256;
const Mat4 Light = glm::ortho(-10.0f, 10.0f, -10.0f, 10.0f, -10.0f, 10.0f); // 12.8 texels a unit

// Owns what the draw items point at. The items hold raw addresses of a renderer and the shared
// box, so this must outlive any Update that reads them.
struct Casters {
    std::shared_ptr<Mesh> box = MeshBuilder().Box({1, 1, 1}).Build();
    MeshRenderer renderers[3];
    std::vector<DrawItem> items;

    DrawItem Item(int which, Vec3 at) const {
        return {&renderers[which], box.get(), nullptr, glm::translate(Mat4(1.0f), at), 0.0f};
    }
};

// For comparisons where the order of the kept indices does not matter.
std::vector<size_t> Sorted(std::vector<size_t> v) {
    std::sort(v.begin(), v.end());
    return v;
}

TEST(ShadowCasterCacheTest, CastersThatStayStillJoinTheKeptLayerAndMovingOnesAreRedrawnWhereTheyWere) {
    Casters c;
    ShadowCasterCache cache;
    Vec3 mover(4, 0, 0);
    // Returns the plan by value, since a plain auto return type drops references, so an earlier
    // plan stays readable after later calls.
    auto frame = [&](bool moveOn) {
        if (moveOn) mover.x -= 0.1f;
        c.items = {c.Item(0, {-5, 0, 0}), c.Item(1, mover)};
        return cache.Update(c.items, Light, Size);
    };
    // This first call only records where the casters are. The loop adds SettleFrames - 1 more, so
    // the still caster joins the layer on call SettleFrames + 1, after that many unchanged
    // comparisons.
    Plan first = frame(true);
    EXPECT_TRUE(first.redrawKept) << "nothing kept yet: the layer is drawn empty";
    EXPECT_TRUE(first.kept.empty());
    EXPECT_EQ(first.moving, (std::vector<size_t>{0, 1}));
    for (int i = 1; i < ShadowCasterCache::SettleFrames; ++i) {
        const Plan& p = frame(true);
        ASSERT_FALSE(p.redrawKept) << "frame " << i;
        EXPECT_EQ(p.moving.size(), 2u);
    }
    const Plan settled = frame(true);
    EXPECT_TRUE(settled.redrawKept) << "the still caster settled";
    EXPECT_EQ(settled.kept, (std::vector<size_t>{0}));
    EXPECT_EQ(settled.moving, (std::vector<size_t>{1}));

    // Must be taken before the next frame, which moves the caster and overwrites c.items: the area
    // to wipe is where it was drawn last.
    const ShadowRect where = ShadowCasterCache::Footprint(c.items[1], Light, Size);
    const Plan next = frame(true);
    EXPECT_FALSE(next.redrawKept);
    EXPECT_EQ(next.moving, (std::vector<size_t>{1}));
    EXPECT_EQ(next.restore, (std::vector<ShadowRect>{where})) << "last frame's mover is wiped from the copy";

    // The mover stops: after settling it is kept too, and then nothing is drawn or copied per frame.
    for (int i = 1; i < ShadowCasterCache::SettleFrames; ++i) frame(false);
    // The mover last moved in the frame planned as "next", so this is its still frame number
    // SettleFrames, and the layer is redrawn once to take it in.
    const Plan bothKept = frame(false);
    EXPECT_TRUE(bothKept.redrawKept);
    EXPECT_EQ(Sorted(bothKept.kept), (std::vector<size_t>{0, 1}));
    // The frame right after the redraw is left unchecked; the plan must be empty from the second
    // one on.
    frame(false);
    const Plan quiet = frame(false);
    EXPECT_FALSE(quiet.redrawKept);
    EXPECT_TRUE(quiet.moving.empty());
    EXPECT_TRUE(quiet.restore.empty());
}

TEST(ShadowCasterCacheTest, TheKeptLayerIsRedrawnWhenItNoLongerHoldsTheFramesCasters) {
    struct Case {
        const char* what;
        void (*change)(Casters&, Mat4& light, int& size, ShadowCasterCache&);
        // Renderer numbers rather than item indices, because removing an item shifts the indices
        // of those behind it.
        std::vector<int> stillKept; // renderers
    } cases[] = {
        {"a kept caster moved",
         [](Casters& c, Mat4&, int&, ShadowCasterCache&) {
             // The moved caster goes back to the moving list, and the layer has to be redrawn
             // without it.
             c.items[0] = c.Item(0, {-5, 1, 0});
         },
         {1}},
        {"a kept caster went away",
         [](Casters& c, Mat4&, int&, ShadowCasterCache&) { c.items.erase(c.items.begin()); },
         {1}},
        {"the kept casters' mesh changed",
         [](Casters& c, Mat4&, int&, ShadowCasterCache&) { c.box->MarkChanged(); },
         {}},
        {"the light's view changed",
         [](Casters&, Mat4& light, int&, ShadowCasterCache&) {
             // A shift of 0.1 units is 1.28 texels. The casters themselves did not change, so both
             // stay kept and only the layer is drawn anew.
             light = glm::translate(light, {0.1f, 0, 0});
         },
         {0, 1}},
        {"the map's size changed", [](Casters&, Mat4&, int& size, ShadowCasterCache&) { size = 512; }, {0, 1}},
        {"the map was lost", [](Casters&, Mat4&, int&, ShadowCasterCache& cache) { cache.Invalidate(); }, {0, 1}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Casters c;
        ShadowCasterCache cache;
        Mat4 light = Light;
        int size = Size;
        c.items = {c.Item(0, {-5, 0, 0}), c.Item(1, {5, 0, 0})};
        // SettleFrames + 2 calls: enough for both casters to settle, plus one. The assertion below
        // then proves the cache is quiet, so a later redraw can only come from the change.
        for (int i = 0; i <= ShadowCasterCache::SettleFrames + 1; ++i) cache.Update(c.items, light, size);
        ASSERT_FALSE(cache.Update(c.items, light, size).redrawKept);
        k.change(c, light, size, cache);
        const Plan p = cache.Update(c.items, light, size);
        EXPECT_TRUE(p.redrawKept);
        std::vector<int> kept;
        // The pointer difference turns an item back into its renderer number: with the first item
        // erased, kept index 0 means renderer 1.
        for (size_t i : p.kept) kept.push_back(int(c.items[i].renderer - c.renderers));
        std::sort(kept.begin(), kept.end());
        EXPECT_EQ(kept, k.stillKept);
        // No caster may be dropped from the plan or counted twice.
        EXPECT_EQ(p.kept.size() + p.moving.size(), c.items.size());
    }
}

TEST(ShadowCasterCacheTest, FootprintsCoverTheProjectedBoundsAndMergeWhereTheyTouch) {
    Casters c;
    // A unit box at the centre covers texels 121.6-134.4 on both axes; one texel of margin, whole texels.
    EXPECT_EQ(ShadowCasterCache::Footprint(c.Item(0, {0, 0, 0}), Light, Size), (ShadowRect{120, 120, 136, 136}));
    // On x the box covers 247.04 to 259.84, which becomes 246 with the margin and is cut at 256.
    // On y it covers -3.84 to 8.96, giving 0 to 10.
    EXPECT_EQ(ShadowCasterCache::Footprint(c.Item(0, {9.8f, -9.8f, 0}), Light, Size), (ShadowRect{246, 0, 256, 10}))
        << "clamped to the map";
    EXPECT_TRUE(ShadowCasterCache::Footprint(c.Item(0, {30, 0, 0}), Light, Size).Empty()) << "outside the map";

    // The first and third share the edge x = 10, so they join into 0-20 by 0-10. The last has no
    // width and vanishes, and the second touches nothing.
    std::vector<ShadowRect> rects{{0, 0, 10, 10}, {50, 50, 60, 60}, {10, 5, 20, 8}, {0, 0, 0, 5}};
    ShadowCasterCache::Merge(rects);
    EXPECT_EQ(rects, (std::vector<ShadowRect>{{0, 0, 20, 10}, {50, 50, 60, 60}}));
    std::vector<ShadowRect> many;
    // Five squares with gaps of 5 between them touch nowhere, so only the limit of 4 forces them
    // together.
    for (int i = 0; i < 5; ++i) many.push_back({i * 10, 0, i * 10 + 5, 5});
    ShadowCasterCache::Merge(many, 4);
    EXPECT_EQ(many, (std::vector<ShadowRect>{{0, 0, 45, 5}})) << "too many parts: their common bounds";
}

} // namespace
} // namespace orrivex::engine
