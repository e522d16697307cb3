// One view's share of the scene, in drawing order: the live mesh renderers the camera can see, split
// into opaque ones (grouped by queue, material and mesh so each group is one instanced draw, front
// to back inside a group) and blended ones (by queue, then back to front); and, for the sun's
// shadow, the casters inside the light's volume grouped by mesh. Lists are kept between frames so
// that building them allocates nothing once they have grown.
#pragma once

#include "engine/render/Frustum.h"
#include "engine/render/RenderRegistry.h"

#include <vector>

namespace orrivex::engine {

class Camera;

struct DrawItem {
    const MeshRenderer* renderer = nullptr;
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    Mat4 model{1.0f};
    float depth = 0.0f; // along the view direction
};

struct View {
    Mat4 view{1.0f};
    Mat4 projection{1.0f};
    Mat4 viewProjection{1.0f};
    Vec3 eye{0.0f};
    Vec3 forward{0.0f, 0.0f, 1.0f};
    int cullingMask = -1;

    static View FromCamera(const Camera& camera);
};

class DrawList {
public:
    void Build(const RenderRegistry& registry, const Scene& scene, const View& view);
    void BuildCasters(const RenderRegistry& registry, const Scene& scene, const Mat4& lightViewProjection);

    const std::vector<DrawItem>& opaque() const { return opaque_; }
    const std::vector<DrawItem>& blended() const { return blended_; }
    const std::vector<DrawItem>& casters() const { return casters_; }
    int culled() const { return culled_; }

    // Whether two neighbouring items can share one instanced draw.
    static bool SameBatch(const DrawItem& a, const DrawItem& b) { return a.mesh == b.mesh && a.material == b.material; }

private:
    std::vector<DrawItem> opaque_, blended_, casters_;
    int culled_ = 0;
};

} // namespace orrivex::engine
