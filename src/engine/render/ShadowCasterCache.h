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

#include <unordered_map>
#include <vector>

namespace orrivex::engine {

// Texels of the shadow map, [x0, x1) by [y0, y1), GL's orientation (row 0 at the bottom).
struct ShadowRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    bool operator==(const ShadowRect&) const = default;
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
