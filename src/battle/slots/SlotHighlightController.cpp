/*
 * Pulses a slot's glow by writing the alpha of its material, down to 0 and back up to 1, in a
 * coroutine started on enabling. Awake must have made the private material by then; without one
 * the routine ends at once.
 */
#include "battle/slots/SlotHighlightController.h"

#include "engine/GameObject.h"
#include "engine/GameTime.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>

namespace orrivex::battle {

using namespace engine;

void SlotHighlightController::Awake() {
    // The glow gets a material of its own, so one slot's pulse does not show on the others.
    if (auto* renderer = GetComponentInChildren<MeshRenderer>(true)) {
        if (renderer->material) {
            material = std::make_shared<Material>(*renderer->material);
            renderer->material = material;
        }
    }
}

void SlotHighlightController::OnEnable() { StartRoutine(PulseRoutine()); }

Routine SlotHighlightController::PulseRoutine() {
    if (!material) co_return;
    float a = material->color.a;
    while (true) {
        while (a > 0.0f) {
            // Clamping makes the alpha land exactly on the limit, which ends the loop: 0.02 less a
            // step of 0.05 becomes 0.
            a = std::max(0.0f, a - FadeSpeed * GameTime::Instance->deltaTime);
            material->color.a = a;
            co_await NextFrame();
        }
        while (a < 1.0f) {
            a = std::min(1.0f, a + FadeSpeed * GameTime::Instance->deltaTime);
            material->color.a = a;
            co_await NextFrame();
        }
        co_await NextFrame();
    }
}

} // namespace orrivex::battle
