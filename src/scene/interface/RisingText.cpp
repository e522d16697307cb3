/*
 * Moves its text up by `riseSpeed` each second, on unscaled time so that a slowed or paused game
 * doesn't hold it, and destroys its object at `lifetime`.
 */
#include "scene/interface/RisingText.h"

#include "engine/GameObject.h"
#include "engine/GameTime.h"
#include "engine/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace orrivex::scene {

using namespace engine;

void RisingText::Update() {
    const float dt = GameTime::Instance->unscaledDeltaTime;
    age_ += dt;
    if (auto* rect = ui::RectTransform::Of(gameObject()))
        rect->SetAnchoredPosition(rect->anchoredPosition() + Vec2(0.0f, riseSpeed * dt));
    // Opaque until the last 0.4 s: with a lifetime of 1.6, alpha is 0.5 at 1.4.
    if (auto* label = GetComponent<ui::Label>()) label->color.a = std::clamp((lifetime - age_) / 0.4f, 0.0f, 1.0f);
    if (age_ >= lifetime) scene().Destroy(gameObject());
}

} // namespace orrivex::scene
