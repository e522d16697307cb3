/*
 * Tracks the newest renderer through Instance and, where nothing is drawn, fills in the counts
 * from the registry.
 */
#include "engine/render/Renderer.h"

#include "engine/Scene.h"

namespace orrivex::engine {

Renderer::Renderer() { Instance = this; }

Renderer::~Renderer() {
    if (Instance == this) Instance = nullptr;
}

void NullRenderer::Render(const Scene& scene, const Screen&) {
    // Adopting comes first so that components missing from the registry are counted this frame.
    registry_.Adopt(scene);
    stats_ = {};
    for (const MeshRenderer* r : registry_.meshRenderers())
        if (&r->scene() == &scene && r->mesh && r->material) ++stats_.objectsDrawn;
    stats_.labels = int(registry_.labels().size());
}

} // namespace orrivex::engine
