// Draws a mesh with a material at its object's transform. The colour multiplies the material's, so
// objects sharing a material (and so one batched draw) can still differ in colour, e.g. a hit flash.
#pragma once

#include "engine/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderRegistration.h"

#include <memory>

namespace orrivex::engine {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
        : mesh(std::move(mesh)), material(std::move(material)) {}

    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
    Vec4 color{1.0f};
    bool castShadows = true;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderRegistry;
    template <class>
    friend class ComponentList;
    RenderRegistration registration_;
};

} // namespace orrivex::engine
