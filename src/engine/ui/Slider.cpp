/*
 * Keeps a number within a range, shows it through the anchors of the fill and the handle, and
 * turns pointer positions into new numbers. Presses and drags go through FollowPointer and
 * SetNormalizedValue to Set, where every change of the value is clamped, stored, drawn and then
 * announced. A press records the grab offset that the drags after it subtract, so it has to come
 * first.
 */
#include "engine/ui/Slider.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace orrivex::engine::ui {

float Slider::Clamp(float v) const {
    // std::clamp needs its lower bound first, so the ends are put in order and a range given
    // backwards still works.
    v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    return whole_ ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    v = Clamp(v);
    if (v == value_) {
        // The position can change while the value does not: with value 1, going from range 0..1 to
        // 0..2 moves the handle from the end to the middle.
        UpdateVisuals();
        return;
    }
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetRange(float min, float max, bool wholeNumbers) {
    min_ = min;
    max_ = max;
    whole_ = wholeNumbers;
    Set(value_, true);
}

void Slider::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // Equal ends would divide by zero below.
    if (max_ == min_) return 0.0f;
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) { SetValue(min_ + (max_ - min_) * std::clamp(t, 0.0f, 1.0f)); }

RectTransform* Slider::fillRect() const { return fill_.Alive() ? fill_.Get() : nullptr; }
RectTransform* Slider::handleRect() const { return handle_.Alive() ? handle_.Get() : nullptr; }

void Slider::SetFillRect(RectTransform* fill) {
    fill_.Reset(fill);
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
    handle_.Reset(handle);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const int a = axis();
    if (RectTransform* fill = fillRect()) {
        Vec2 lo(0.0f), hi(1.0f);
        // With t = 0.3 the fill spans 0 to 0.3 of its parent along the axis, or 0.7 to 1 when
        // reversed. The other axis keeps the full 0 to 1.
        if (reversed()) lo[a] = 1.0f - t;
        else hi[a] = t;
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect()) {
        Vec2 lo(0.0f), hi(1.0f);
        lo[a] = hi[a] = reversed() ? 1.0f - t : t;
        handle->SetAnchors(lo, hi);
    }
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

RectTransform* Slider::DragArea() const {
    // Anchors are fractions of the parent, so measuring the pointer in the parent's rectangle puts
    // the handle where the pointer is.
    if (RectTransform* h = handleRect())
        if (RectTransform* p = h->parentRectTransform()) return p;
    if (RectTransform* f = fillRect())
        if (RectTransform* p = f->parentRectTransform()) return p;
    return GetComponent<RectTransform>();
}

void Slider::FollowPointer(Vec2 screenPoint) {
    RectTransform* area = DragArea();
    if (!area) return;
    Rect r = area->rect();
    const int a = axis();
    if (r.size()[a] <= 0.0f) return;
    Vec2 local = area->ScreenToLocal(screenPoint) - grabOffset_;
    // In an area that starts at -100 and is 200 wide, a local position of 50 gives 0.75.
    float t = (local[a] - r.min()[a]) / r.size()[a];
    // std::clamp lets NaN through, and it would end up as the value.
    if (!std::isfinite(t)) return;
    SetNormalizedValue(reversed() ? 1.0f - t : t);
}

void Slider::OnPointerPress(PointerEventData& e) {
    Selectable::OnPointerPress(e);
    if (!IsInteractable() || toggleOnTap) return;
    // Forgets the offset of an earlier press, so a press beside the handle goes exactly to the
    // pointer.
    grabOffset_ = Vec2(0.0f);
    RectTransform* handle = handleRect();
    RectTransform* area = DragArea();
    if (handle && area && handle->ContainsScreenPoint(e.position)) {
        // Offset from the handle's centre, in the drag area's space.
        Vec2 centre = area->ScreenToLocal(Vec2(handle->WorldRect().center()));
        // Pressed at 46 with the centre at 40, the offset is 6; a drag to 56 then puts the centre
        // at 50. The press itself leaves the value as it is.
        grabOffset_ = area->ScreenToLocal(e.position) - centre;
        return;
    }
    FollowPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (!IsInteractable() || toggleOnTap) return;
    FollowPointer(e.position);
}

void Slider::OnPointerClick(PointerEventData&) {
    if (!IsInteractable() || !toggleOnTap) return;
    // A value below max_ goes to max_ first, even from the middle of the range.
    SetValue(value_ >= max_ ? min_ : max_);
}

} // namespace orrivex::engine::ui
