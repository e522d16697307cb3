// Most of what casts the sun's shadow stands still: the wall, the trees, the ground's props. Their
// depth in the shadow map is drawn once into a kept layer, and each frame only the casters that move
// are drawn over a copy of it. This class decides, from the frame's casters, which ones go into the
// kept layer (those unchanged for a while), when that layer has to be drawn again (one of its casters
// moved, changed or went away, another one settled, or the light's view changed), and which parts of
// the map have to be copied back from it before the moving ones are drawn (where they were drawn the
// frame before). A caster is known by its renderer, mesh, the mesh's version and its model matrix, so
// a map made this way holds the same depth as one drawn from every caster.
#pragma once

#include "engine/render/SettlingSet.h"
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace orrivex::engine {

// Texels of the shadow map, [x0, x1) by [y0, y1), GL's orientation (row 0 at the bottom).
struct ShadowRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    // Not empty and sharing a pixel with `o`.
    bool Meets(const ShadowRect& o) const { return !Empty() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool operator==(const ShadowRect&) const = default;
};

// The pixels of a width x height target that points seen through a projection fall on, a pixel of
// margin on each side and clamped to the target; the whole target once a point is not in front of
// the eye (its clip w at or below `nearest`), where the projection says nothing.
class ProjectedPixels {
public:
    ProjectedPixels(int width, int height, float nearest) : width_(width), height_(height), nearest_(nearest) {}
    // A point in clip space; false (and the whole target from then on) when it is behind the eye.
    bool Add(const Vec4& clip) {
        if (!(clip.w > nearest_)) behind_ = true;
        if (behind_) return false;
        const float x = (clip.x / clip.w * 0.5f + 0.5f) * float(width_),
                    y = (clip.y / clip.w * 0.5f + 0.5f) * float(height_);
        x0_ = std::min(x0_, x);
        y0_ = std::min(y0_, y);
        x1_ = std::max(x1_, x);
        y1_ = std::max(y1_, y);
        any_ = true;
        return true;
    }
    // The eight corners of `box` through `m` (its model times the projection).
    bool AddBox(const Bounds& box, const Mat4& m) {
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 p((corner & 1) ? box.max.x : box.min.x, (corner & 2) ? box.max.y : box.min.y,
                         (corner & 4) ? box.max.z : box.min.z);
            if (!Add(m * Vec4(p, 1.0f))) return false;
        }
        return true;
    }
    // Empty when no point was added.
    ShadowRect Rect() const {
        if (behind_) return {0, 0, width_, height_};
        if (!any_) return {};
        auto clampTo = [](float v, int most) { return int(std::clamp(v, 0.0f, float(most))); };
        return {clampTo(std::floor(x0_) - 1.0f, width_), clampTo(std::floor(y0_) - 1.0f, height_),
                clampTo(std::ceil(x1_) + 1.0f, width_), clampTo(std::ceil(y1_) + 1.0f, height_)};
    }

private:
    int width_, height_;
    float nearest_;
    float x0_ = INFINITY, y0_ = INFINITY, x1_ = -INFINITY, y1_ = -INFINITY;
    bool any_ = false, behind_ = false;
};

class ShadowCasterCache {
public:
    // Frames a caster must stay unchanged before it joins the kept layer.
    static constexpr int SettleFrames = SettlingSet<int>::SettleFrames;

    struct Plan {
        bool redrawKept = false;         // draw `kept` into the kept layer, then copy all of it
        std::vector<size_t> kept;        // indices into the frame's casters
        std::vector<size_t> moving;      // drawn every frame over the copy
        std::vector<ShadowRect> restore; // copied back from the kept layer first (when not redrawn)
    };

    // `casters` as DrawList::BuildCasters gives them; `size` the map's side in texels.
    const Plan& Update(const std::vector<DrawItem>& casters, const Mat4& lightViewProjection, int size);
    // The kept layer is lost (a new map texture): the next update draws it again.
    void Invalidate() { valid_ = false; }

    // The texels a caster can touch: its mesh's bounds through the light's view, a texel of margin.
    static ShadowRect Footprint(const DrawItem& item, const Mat4& lightViewProjection, int size);
    // Overlapping or touching rectangles joined; when many remain, their common bounds.
    static void Merge(std::vector<ShadowRect>& rects, size_t most = 24);

private:
    struct Key {
        const Mesh* mesh = nullptr;
        uint32_t version = 0;
        Mat4 model{1.0f};
        bool operator==(const Key& o) const { return mesh == o.mesh && version == o.version && model == o.model; }
    };
    SettlingSet<Key> settling_;           // which casters the kept layer holds
    std::vector<ShadowRect> drawnMoving_; // where the moving ones were drawn last frame
    Mat4 lightViewProjection_{0.0f};
    int size_ = 0;
    bool valid_ = false;
    Plan plan_;
};

} // namespace orrivex::engine
