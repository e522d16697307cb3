/*
 * Makes the newest registry reachable through Instance, fills it from a scene's existing
 * components and picks the main light from its list.
 */
#include "engine/render/RenderRegistry.h"

#include "engine/Scene.h"

namespace orrivex::engine {

RenderRegistry::RenderRegistry() { Instance = this; }

RenderRegistry::~RenderRegistry() {
    meshRenderers_.DetachAll();
    lights_.DetachAll();
    labels_.DetachAll();
    particleSystems_.DetachAll();
    // A newer registry may have taken Instance over, and destroying an older one must not clear
    // it.
    if (Instance == this) Instance = nullptr;
}

void RenderRegistry::Adopt(const Scene& scene) {
    if (adopted_ == &scene) return;
    adopted_ = &scene;
    for (MeshRenderer* r : scene.FindObjectsOfType<MeshRenderer>()) Add(*r);
    for (Light* l : scene.FindObjectsOfType<Light>()) Add(*l);
    for (TextLabel3D* t : scene.FindObjectsOfType<TextLabel3D>()) Add(*t);
    for (ParticleSystem* p : scene.FindObjectsOfType<ParticleSystem>()) Add(*p);
}

const Light* RenderRegistry::MainLight(const Scene& scene) const {
    const Light* best = nullptr;
    // The comparison is strict, so on equal intensity the light listed first wins.
    for (const Light* l : lights())
        if (&l->scene() == &scene && (!best || l->intensity > best->intensity)) best = l;
    return best;
}

} // namespace orrivex::engine
