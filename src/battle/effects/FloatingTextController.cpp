/*
 * Moves and fades one number, and destroys it by distance travelled, not by time or alpha. Start
 * turns the two directions into signs and finds the canvas group; Update then applies the signs to
 * speeds that grow each frame. The unseen path keeps the same vertical sums, so a number lasts
 * equally long whether or not it is shown.
 */
#include "battle/effects/FloatingTextController.h"

#include "engine/GameObject.h"
#include "engine/GameTime.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace orrivex::battle {

using namespace engine;

void FloatingTextController::Start() {
    totalDeltaY = 0.0f;
    startSpeedX = 200.0f;
    startSpeedY = 200.0f;
    canvasGroup = GetComponent<ui::CanvasGroup>();
    if (!canvasGroup.Get()) canvasGroup = GetComponentInChildren<ui::CanvasGroup>(true);
    // Drawn even when nothing is shown, so the effects' random sequence does not depend on
    // visibility.
    const float shift = Random::ForEffects().Range(-50.0f, 50.0f);
    if (auto* rect = ui::RectTransform::Of(gameObject()); rect && Renderer::visualsShown)
        rect->SetAnchoredPosition(rect->anchoredPosition() + Vec2(shift, 0.0f));
    horizontalCoef = HorizontalDirection == TextHorizontalDirection::Left    ? -1.0f
                     : HorizontalDirection == TextHorizontalDirection::Right ? 1.0f
                                                                             : 0.0f;
    verticalCoef = VerticalDirection == TextVerticalDirection::Up ? 1.0f : -1.0f;
}

void FloatingTextController::Update() {
    const float dt = GameTime::Instance->deltaTime;
    if (!Renderer::visualsShown) {
        // Unseen: only how far it has gone, which says when it goes (and the effects' draw, as shown).
        Random::ForEffects().Skip(1);
        const float d = verticalCoef * startSpeedY * dt;
        totalDeltaY += d;
        startSpeedY += 500.0f * dt;
        if (std::fabs(totalDeltaY) > 400.0f) scene().Destroy(gameObject());
        return;
    }
    // From full alpha the fade takes about 0.71 seconds. Starting at 200 units a second and
    // gaining 500 each second, 400 units take about 0.93, so the number is invisible before it
    // goes.
    if (ui::CanvasGroup* group = canvasGroup.Get()) group->alpha -= 1.4f * dt;
    auto* rect = ui::RectTransform::Of(gameObject());
    Vec2 p = rect ? rect->anchoredPosition() : Vec2(0.0f);
    p.x += horizontalCoef * startSpeedX * dt;
    startSpeedX += Random::ForEffects().Range(0.0f, 200.0f) * dt;
    const float d = verticalCoef * startSpeedY * dt;
    p.y += d;
    totalDeltaY += d;
    startSpeedY += 500.0f * dt;
    if (rect) rect->SetAnchoredPosition(p);
    if (std::fabs(totalDeltaY) > 400.0f) scene().Destroy(gameObject());
}

} // namespace orrivex::battle
