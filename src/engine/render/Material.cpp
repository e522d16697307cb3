/*
 * Builds shared materials from presets, with Unlit and Transparent starting from Lit and changing
 * what differs.
 */
#include "engine/render/Material.h"

namespace orrivex::engine {

std::shared_ptr<Material> Material::Lit(const Vec4& color, std::string name) {
    auto m = std::make_shared<Material>();
    m->name = std::move(name);
    m->color = color;
    return m;
}

std::shared_ptr<Material> Material::Unlit(const Vec4& color, std::string name) {
    auto m = Lit(color, std::move(name));
    m->unlit = true;
    return m;
}

std::shared_ptr<Material> Material::Transparent(const Vec4& color, std::string name) {
    auto m = Lit(color, std::move(name));
    m->transparent = true;
    // The queue places it after the opaque surfaces; the flag alone would already make IsBlended
    // true.
    m->renderQueue = QueueTransparent;
    m->receiveShadows = false;
    return m;
}

} // namespace orrivex::engine
