// The live drawable components: mesh renderers, lights, floating labels and particle systems enter when they are
// enabled on an active object and leave when disabled or destroyed, so the renderer never searches
// the scene. Components that went live before the registry existed are picked up by Adopt.
#pragma once

#include "engine/ParticleSystem.h"
#include "engine/render/ComponentList.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel3D.h"

namespace orrivex::engine {

class Scene;

class RenderRegistry {
public:
    static inline RenderRegistry* Instance = nullptr;

    RenderRegistry();
    ~RenderRegistry();
    RenderRegistry(const RenderRegistry&) = delete;
    RenderRegistry& operator=(const RenderRegistry&) = delete;

    void Add(MeshRenderer& r) { Enlist(meshRenderers_, r); }
    void Add(Light& l) { Enlist(lights_, l); }
    void Add(TextLabel3D& t) { Enlist(labels_, t); }
    void Add(ParticleSystem& p) { Enlist(particleSystems_, p); }
    void Remove(MeshRenderer& r) { meshRenderers_.Remove(r); }
    void Remove(Light& l) { lights_.Remove(l); }
    void Remove(TextLabel3D& t) { labels_.Remove(t); }
    void Remove(ParticleSystem& p) { particleSystems_.Remove(p); }

    const std::vector<MeshRenderer*>& meshRenderers() const { return meshRenderers_.items(); }
    const std::vector<Light*>& lights() const { return lights_.items(); }
    const std::vector<TextLabel3D*>& labels() const { return labels_.items(); }
    const std::vector<ParticleSystem*>& particleSystems() const { return particleSystems_.items(); }

    // Adds the scene's live drawables once per scene it is shown.
    void Adopt(const Scene& scene);

    // The brightest active directional light of the scene, or null.
    const Light* MainLight(const Scene& scene) const;

private:
    template <class T>
    void Enlist(ComponentList<T>& list, T& item) {
        // Listed by another registry (two renderers alive at once): the newest one draws it.
        if (RenderRegistry* other = item.registration_.registry; other && other != this) other->Remove(item);
        list.Add(item, this);
    }

    ComponentList<MeshRenderer> meshRenderers_;
    ComponentList<Light> lights_;
    ComponentList<TextLabel3D> labels_;
    ComponentList<ParticleSystem> particleSystems_;
    const Scene* adopted_ = nullptr;
};

} // namespace orrivex::engine
