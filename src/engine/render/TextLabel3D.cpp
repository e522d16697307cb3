/*
 * Enters the label in the current registry on enabling, and takes it out through the registry held
 * in its registration on disabling.
 */
#include "engine/render/TextLabel3D.h"

#include "engine/Transform.h"
#include "engine/render/RenderRegistry.h"

namespace orrivex::engine {

void TextLabel3D::OnEnable() {
    if (RenderRegistry::Instance) RenderRegistry::Instance->Add(*this);
}

void TextLabel3D::OnDisable() {
    if (registration_.registry) registration_.registry->Remove(*this);
}

Vec3 TextLabel3D::anchor() const { return transform().position() + offset; }

} // namespace orrivex::engine
