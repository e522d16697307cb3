/*
 * Turns the registered mesh renderers into sorted lists of draw items. Build filters by scene,
 * layer and view frustum, then splits by blending; BuildCasters does the like for shadow casters
 * against the light's volume. Items hold plain pointers to renderers, meshes and materials, so
 * those must outlive the use of the lists.
 */
#include "engine/render/DrawList.h"

#include "engine/Camera.h"
#include "engine/Scene.h"

#include <algorithm>

namespace orrivex::engine {
namespace {

bool Drawable(const MeshRenderer& r, const Scene& scene) {
    return &r.scene() == &scene && r.mesh && r.material && !r.mesh->indices.empty();
}

// The world bounding sphere of a renderer's mesh.
void WorldSphere(const DrawItem& item, Vec3& center, float& radius) {
    const Bounds& b = item.mesh->bounds();
    const Mat4& m = item.model;
    center = Vec3(m * Vec4(b.center(), 1.0f));
    // The longest axis scales the radius: a scale of (1, 2, 3) triples it, which covers the other
    // two axes.
    float scale = std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
    radius = glm::length(b.extents()) * scale;
}

} // namespace

View View::FromCamera(const Camera& camera) {
    View v;
    v.view = camera.ViewMatrix();
    v.projection = camera.ProjectionMatrix();
    v.viewProjection = v.projection * v.view;
    v.eye = camera.transform().position();
    v.forward = glm::normalize(camera.transform().forward());
    v.cullingMask = camera.cullingMask;
    return v;
}

void DrawList::Build(const RenderRegistry& registry, const Scene& scene, const View& view) {
    opaque_.clear();
    blended_.clear();
    culled_ = 0;
    const Frustum frustum = Frustum::FromMatrix(view.viewProjection);
    for (const MeshRenderer* r : registry.meshRenderers()) {
        if (!Drawable(*r, scene)) continue;
        // Masking the layer keeps the shift within 0 to 31, since a shift by 32 or more is
        // undefined.
        if ((uint32_t(view.cullingMask) & (1u << (r->gameObject().layer() & 31))) == 0) continue;
        DrawItem item{r, r->mesh.get(), r->material.get(), r->transform().localToWorldMatrix(), 0.0f};
        Vec3 c;
        float radius;
        WorldSphere(item, c, radius);
        if (!frustum.IntersectsSphere(c, radius)) {
            ++culled_;
            continue;
        }
        // Measured to the sphere's centre, so it is negative when the centre lies behind the eye.
        item.depth = glm::dot(c - view.eye, view.forward);
        (item.material->IsBlended() ? blended_ : opaque_).push_back(item);
    }
    std::sort(opaque_.begin(), opaque_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.material->renderQueue != b.material->renderQueue)
            return a.material->renderQueue < b.material->renderQueue;
        // Equal materials, then equal meshes, end up side by side, as SameBatch needs; depth only
        // decides within such a group.
        if (a.material != b.material) return a.material->serial.value() < b.material->serial.value();
        if (a.mesh != b.mesh) return a.mesh->serial.value() < b.mesh->serial.value();
        return a.depth < b.depth;
    });
    std::sort(blended_.begin(), blended_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.material->renderQueue != b.material->renderQueue)
            return a.material->renderQueue < b.material->renderQueue;
        // Farther items come first so that nearer ones blend over them.
        return a.depth > b.depth;
    });
}

void DrawList::BuildCasters(const RenderRegistry& registry, const Scene& scene, const Mat4& lightViewProjection) {
    casters_.clear();
    const Frustum frustum = Frustum::FromMatrix(lightViewProjection);
    for (const MeshRenderer* r : registry.meshRenderers()) {
        // Drawable must come before IsBlended, because it rules out a missing material.
        if (!r->castShadows || !Drawable(*r, scene) || r->material->IsBlended()) continue;
        DrawItem item{r, r->mesh.get(), r->material.get(), r->transform().localToWorldMatrix(), 0.0f};
        Vec3 c;
        float radius;
        WorldSphere(item, c, radius);
        if (frustum.IntersectsSphere(c, radius)) casters_.push_back(item);
    }
    // The material is ignored, so casters sharing a mesh are neighbours even when their materials
    // differ.
    std::sort(casters_.begin(), casters_.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.mesh->serial.value() < b.mesh->serial.value(); });
}

} // namespace orrivex::engine
