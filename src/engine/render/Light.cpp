/*
 * Adds the light to the current registry on enabling, and on disabling removes it from the
 * registry its registration recorded, if any.
 */
#include "engine/render/Light.h"

#include "engine/Transform.h"
#include "engine/render/RenderRegistry.h"

namespace orrivex::engine {

void Light::OnEnable() {
    if (RenderRegistry::Instance) RenderRegistry::Instance->Add(*this);
}

void Light::OnDisable() {
    if (registration_.registry) registration_.registry->Remove(*this);
}

Vec3 Light::direction() const { return glm::normalize(transform().forward()); }

} // namespace orrivex::engine
