/*
 * Rotates the first two children about z, one each way, and skips the work when nothing is shown.
 */
#include "battle/effects/RadialShineController.h"

#include "engine/GameTime.h"
#include "engine/Transform.h"
#include "engine/render/Renderer.h"

namespace orrivex::battle {

using namespace engine;

void RadialShineController::Update() {
    if (!Renderer::visualsShown) return; // turning only shows
    const auto& children = transform().children();
    const float step = 30.0f * GameTime::Instance->deltaTime;
    // Each layer is checked separately, so a shine with a single child still turns.
    if (children.size() > 0) children[0]->Rotate(Vec3(0.0f, 0.0f, -step));
    if (children.size() > 1) children[1]->Rotate(Vec3(0.0f, 0.0f, step));
}

} // namespace orrivex::battle
