#include "engine/render/StillWorldCache.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

namespace orrivex::engine {
namespace {

// A world-space half-space: dot(n, p) + d >= 0, n of unit length.
struct HalfSpace {
    Vec3 n;
    float d;
};

HalfSpace Normalised(Vec3 n, float d) {
    const float l = glm::length(n);
    return l > 0.0f ? HalfSpace{n / l, d / l} : HalfSpace{Vec3(0.0f), d};
}

// Row `r` of a matrix as the plane of that coordinate.
Vec4 Row(const Mat4& m, int r) { return {m[0][r], m[1][r], m[2][r], m[3][r]}; }

bool Affine(const Mat4& m) { return m[0][3] == 0.0f && m[1][3] == 0.0f && m[2][3] == 0.0f && m[3][3] == 1.0f; }

ScreenRect Whole(int width, int height) { return {0, 0, width, height}; }

// The light-space (normalised device) bounds of an item's mesh bounds through an affine light view.
void LightBounds(const DrawItem& item, const Mat4& light, Vec3& lo, Vec3& hi) {
    const Bounds& b = item.mesh->bounds();
    const Mat4 m = light * item.model;
    lo = Vec3(INFINITY);
    hi = Vec3(-INFINITY);
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 p((corner & 1) ? b.max.x : b.min.x, (corner & 2) ? b.max.y : b.min.y,
                     (corner & 4) ? b.max.z : b.min.z);
        const Vec3 q(m * Vec4(p, 1.0f));
        lo = glm::min(lo, q);
        hi = glm::max(hi, q);
    }
}

} // namespace

StillWorldCache::Key StillWorldCache::KeyOf(const DrawItem& item) {
    const Material& m = *item.material;
    const int flags = (m.unlit ? 1 : 0) | (m.receiveShadows ? 2 : 0) | (m.doubleSided ? 4 : 0) |
                      (m.transparent ? 8 : 0) | ((m.renderQueue & 0xffff) << 4);
    return {item.mesh, item.mesh->version(), item.material, item.model, item.renderer->color,
            m.color,   m.emission,           flags};
}

bool StillWorldCache::Receives(const DrawItem& item) { return item.material->receiveShadows && !item.material->unlit; }

ScreenRect StillWorldCache::ScreenBounds(const DrawItem& item, const Mat4& viewProjection, int width, int height) {
    return ScreenBounds(item.mesh->bounds(), item.model, viewProjection, width, height);
}

ScreenRect StillWorldCache::ScreenBounds(const Bounds& b, const Mat4& model, const Mat4& viewProjection, int width,
                                         int height) {
    ProjectedPixels pixels(width, height, 1e-4f);
    pixels.AddBox(b, viewProjection * model);
    return pixels.Rect();
}

ScreenRect StillWorldCache::ShadowOnReceiver(const DrawItem& caster, const DrawItem& receiver,
                                             const Mat4& lightViewProjection, float margin, const Mat4& viewProjection,
                                             int width, int height) {
    // Only the sun's orthographic view bounds a shadow this way.
    if (!Affine(lightViewProjection)) return Whole(width, height);
    Vec3 cLo, cHi, rLo, rHi;
    LightBounds(caster, lightViewProjection, cLo, cHi);
    LightBounds(receiver, lightViewProjection, rLo, rHi);
    cLo -= Vec3(margin, margin, 0.0f);
    cHi += Vec3(margin, margin, 0.0f);
    if (cLo.x > rHi.x || rLo.x > cHi.x || cLo.y > rHi.y || rLo.y > cHi.y || rHi.z < cLo.z) return {};

    const Mat4& model = receiver.model;
    if (!(std::abs(glm::determinant(glm::mat3(model))) > 1e-12f)) return Whole(width, height);
    const Mat4 toModel = glm::inverse(model);
    // The column: inside the caster's rectangle (and the receiver's, to keep it small) and at or
    // beyond the caster's nearest depth.
    const float x0 = std::max(cLo.x, rLo.x), x1 = std::min(cHi.x, rHi.x);
    const float y0 = std::max(cLo.y, rLo.y), y1 = std::min(cHi.y, rHi.y);
    HalfSpace planes[11];
    int count = 0;
    const Vec4 lx = Row(lightViewProjection, 0), ly = Row(lightViewProjection, 1), lz = Row(lightViewProjection, 2);
    planes[count++] = Normalised(Vec3(lx), lx.w - x0);
    planes[count++] = Normalised(-Vec3(lx), x1 - lx.w);
    planes[count++] = Normalised(Vec3(ly), ly.w - y0);
    planes[count++] = Normalised(-Vec3(ly), y1 - ly.w);
    planes[count++] = Normalised(Vec3(lz), lz.w - cLo.z);
    // The receiver's bounds in its own space, a hair wider so that flat meshes keep a volume.
    const Bounds& b = receiver.mesh->bounds();
    const Vec3 slack = (b.max - b.min) * 1e-3f + Vec3(1e-3f);
    const Vec3 lo = b.min - slack, hi = b.max + slack;
    for (int axis = 0; axis < 3; ++axis) {
        const Vec4 r = Row(toModel, axis);
        planes[count++] = Normalised(Vec3(r), r.w - lo[axis]);
        planes[count++] = Normalised(-Vec3(r), hi[axis] - r.w);
    }
    // The corners of the meet: every point where three planes cross that lies inside all of them.
    ProjectedPixels pixels(width, height, 1e-4f);
    for (int i = 0; i < count; ++i) {
        for (int j = i + 1; j < count; ++j) {
            const Vec3 ij = glm::cross(planes[i].n, planes[j].n);
            for (int k = j + 1; k < count; ++k) {
                const float det = glm::dot(planes[k].n, ij);
                if (std::abs(det) < 1e-6f) continue;
                // n_i.p = -d_i for the three planes.
                const Vec3 p = (-planes[i].d * glm::cross(planes[j].n, planes[k].n) -
                                planes[j].d * glm::cross(planes[k].n, planes[i].n) - planes[k].d * ij) /
                               det;
                bool inside = true;
                for (int q = 0; q < count && inside; ++q) {
                    const float tolerance = 1e-3f * (1.0f + glm::length(p));
                    inside = glm::dot(planes[q].n, p) + planes[q].d >= -tolerance;
                }
                if (!inside) continue;
                if (!pixels.Add(viewProjection * Vec4(p, 1.0f))) return Whole(width, height);
            }
        }
    }
    return pixels.Rect();
}

const StillWorldCache::Plan& StillWorldCache::Update(const std::vector<DrawItem>& opaque,
                                                     const std::vector<DrawItem>& casters,
                                                     const std::vector<size_t>& movingCasters, const Look& look) {
    plan_.use = false;
    plan_.redrawKept = false;
    plan_.kept.clear();
    plan_.live.clear();
    plan_.liveItems.clear();

    settling_.BeginFrame();
    for (const DrawItem& item : opaque) settling_.Note(item.renderer, KeyOf(item));
    settling_.ForgetUnseen();

    // A look that changes from frame to frame (the camera moving) would draw the layer every frame
    // for nothing: it is drawn once the look has held for a frame.
    lookSteady_ = look == lastLook_;
    lastLook_ = look;
    // A kept object that moved, changed or went out of sight leaves the layer; a settled one joins.
    const bool redraw = !valid_ || !(look == look_) || settling_.KeptSetStale(opaque);
    if (redraw && !lookSteady_) {
        valid_ = false;
        return plan_;
    }
    if (redraw) {
        settling_.Rebuild(
            opaque, [this](size_t i) { plan_.kept.push_back(i); }, [](size_t) {});
        look_ = look;
        valid_ = !settling_.KeptEmpty();
        if (!valid_) return plan_;
        plan_.redrawKept = true;
    }

    const int width = look.width, height = look.height;
    itemRects_.clear();
    keptReceivers_.clear();
    for (const DrawItem& item : opaque) {
        itemRects_.push_back(ScreenBounds(item, look.viewProjection, width, height));
        if (!settling_.Kept(item.renderer)) plan_.live.push_back(itemRects_.back());
        else if (look.shadowed && Receives(item)) keptReceivers_.push_back(&item);
    }
    if (look.shadowed) {
        // Two texels: the map's linear filtering reads the texels around a point.
        const float margin = look.shadowSize > 0 ? 4.0f / float(look.shadowSize) : 1.0f;
        for (size_t c : movingCasters) {
            for (const DrawItem* r : keptReceivers_) {
                const ScreenRect s = ShadowOnReceiver(casters[c], *r, look.lightViewProjection, margin,
                                                      look.viewProjection, width, height);
                if (!s.Empty()) plan_.live.push_back(s);
            }
        }
    }
    ShadowCasterCache::Merge(plan_.live, 6);
    long long area = 0;
    for (const ScreenRect& r : plan_.live) area += (long long)(r.x1 - r.x0) * (r.y1 - r.y0);
    if (float(area) > MostLiveShare * float(width) * float(height)) {
        // Most of the picture changes: drawing it whole is cheaper. The layer is drawn when it pays.
        if (plan_.redrawKept) valid_ = false;
        plan_.redrawKept = false;
        plan_.live.clear();
        return plan_;
    }
    plan_.liveItems.resize(plan_.live.size());
    for (size_t k = 0; k < plan_.live.size(); ++k) {
        const ScreenRect& l = plan_.live[k];
        for (size_t i = 0; i < opaque.size(); ++i) {
            const ScreenRect& r = itemRects_[i];
            if (!r.Empty() && r.x0 < l.x1 && l.x0 < r.x1 && r.y0 < l.y1 && l.y0 < r.y1) plan_.liveItems[k].push_back(i);
        }
    }
    plan_.use = true;
    return plan_;
}

} // namespace orrivex::engine
