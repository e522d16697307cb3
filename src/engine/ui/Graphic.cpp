/*
 * Finds a graphic's place in the interface and computes its tint from the clock on each read, so a
 * fade needs no per-frame update.
 */
#include "engine/ui/Graphic.h"

#include "engine/GameTime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace orrivex::engine::ui {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }
Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

float Graphic::Now(bool unscaled) const {
    if (!GameTime::Instance) return 0.0f;
    return unscaled ? GameTime::Instance->unscaledTime : GameTime::Instance->time;
}

void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale) {
    // Read before the other fields change, so a fade begun midway through another starts from the
    // tint then shown.
    tintFrom_ = tint();
    tintTo_ = target;
    fadeUnscaled_ = ignoreTimeScale;
    fadeStart_ = Now(ignoreTimeScale);
    fadeDuration_ = std::max(duration, 0.0f);
}

Color Graphic::tint() const {
    // Also keeps a zero duration out of the division below.
    if (fadeDuration_ <= 0.0f) return tintTo_;
    float t = std::clamp((Now(fadeUnscaled_) - fadeStart_) / fadeDuration_, 0.0f, 1.0f);
    return tintFrom_ + (tintTo_ - tintFrom_) * t;
}

} // namespace orrivex::engine::ui
