/*
 * Enlists the renderer with the current registry on enable, and on disable leaves whichever
 * registry lists it.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/RenderRegistry.h"

namespace orrivex::engine {

void MeshRenderer::OnEnable() {
    if (RenderRegistry::Instance) RenderRegistry::Instance->Add(*this);
}

void MeshRenderer::OnDisable() {
    if (registration_.registry) registration_.registry->Remove(*this);
}

} // namespace orrivex::engine
