/*
 * Splits a frame's shadow casters into those held in the kept layer and those drawn over it.
 * Update notes each caster with the settling set, then either rebuilds the split or reuses it and
 * lists the areas to restore. It remembers where this frame's moving casters fall for the next
 * call, so calls must follow the frames actually drawn.
 */
#include "engine/render/ShadowCasterCache.h"

#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

namespace orrivex::engine {

const ShadowCasterCache::Plan& ShadowCasterCache::Update(const std::vector<DrawItem>& casters,
                                                         const Mat4& lightViewProjection, int size) {
    plan_.redrawKept = false;
    plan_.kept.clear();
    plan_.moving.clear();
    plan_.restore.clear();

    settling_.BeginFrame();
    for (const DrawItem& c : casters) settling_.Note(c.renderer, Key{c.mesh, c.mesh->version(), c.model});
    settling_.ForgetUnseen();
    // A kept caster that moved, changed or is gone has to leave the layer; a settled one joins it.
    const bool redraw =
        !valid_ || size != size_ || lightViewProjection != lightViewProjection_ || settling_.KeptSetStale(casters);

    if (redraw) {
        settling_.Rebuild(
            casters, [this](size_t i) { plan_.kept.push_back(i); }, [this](size_t i) { plan_.moving.push_back(i); });
        plan_.redrawKept = true;
        valid_ = true;
        size_ = size;
        lightViewProjection_ = lightViewProjection;
    } else {
        for (size_t i = 0; i < casters.size(); ++i)
            if (!settling_.Kept(casters[i].renderer)) plan_.moving.push_back(i);
        // This copy must be taken before drawnMoving_ is refilled below, while it still holds the
        // last frame's areas. A redraw needs none, as the whole layer is copied then.
        plan_.restore = drawnMoving_;
    }

    drawnMoving_.clear();
    for (size_t i : plan_.moving) {
        const ShadowRect r = Footprint(casters[i], lightViewProjection, size);
        if (!r.Empty()) drawnMoving_.push_back(r);
    }
    Merge(drawnMoving_);
    return plan_;
}

ShadowRect ShadowCasterCache::Footprint(const DrawItem& item, const Mat4& lightViewProjection, int size) {
    // Behind a perspective light's eye the projection says nothing: the whole map then.
    ProjectedPixels pixels(size, size, 0.0f);
    pixels.AddBox(item.mesh->bounds(), lightViewProjection * item.model);
    return pixels.Rect();
}

void ShadowCasterCache::Merge(std::vector<ShadowRect>& rects, size_t most) {
    std::erase_if(rects, [](const ShadowRect& r) { return r.Empty(); });
    // A joined rectangle may reach one it was already compared with, so passes repeat until one
    // joins nothing.
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < rects.size(); ++i) {
            for (size_t j = i + 1; j < rects.size();) {
                ShadowRect& a = rects[i];
                const ShadowRect& b = rects[j];
                // The inclusive comparison also joins rectangles that only touch: x ranges [0, 4)
                // and [4, 8) meet because 4 <= 4.
                if (a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1) {
                    a = {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
                    rects.erase(rects.begin() + std::ptrdiff_t(j));
                    joined = true;
                } else {
                    ++j;
                }
            }
        }
    }
    if (rects.size() > most) {
        ShadowRect all = rects.front();
        for (const ShadowRect& r : rects)
            all = {std::min(all.x0, r.x0), std::min(all.y0, r.y0), std::max(all.x1, r.x1), std::max(all.y1, r.y1)};
        rects.assign(1, all);
    }
}

} // namespace orrivex::engine
