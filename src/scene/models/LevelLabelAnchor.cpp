/*
 * Overrides the number's world position each late frame while visuals are shown, taking the
 * ballista as its grandparent.
 */
#include "scene/models/LevelLabelAnchor.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Renderer.h"

namespace orrivex::scene::models {

using namespace engine;

void LevelLabelAnchor::LateUpdate() {
    if (!Renderer::visualsShown) return; // where the number stands only shows
    const Transform* container = transform().parent();
    const Transform* ballista = container ? container->parent() : nullptr;
    if (!ballista) return;
    // With Height 2 and a ballista scale of 1.2, the number stands 2.4 above the root.
    const float scale = ballista->lossyScale().y;
    transform().SetPosition(ballista->position() + Vec3(0.0f, Height * scale, 0.0f));
}

} // namespace orrivex::scene::models
