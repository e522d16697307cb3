// A value between minValue and maxValue set by pressing or dragging along the control. The fill
// element's anchors span from the start to the value and the handle's anchors sit at the value; a
// press on the handle keeps the grab offset, so the handle does not jump under the finger.
// With wholeNumbers a 0..1 slider is a two-position switch; with toggleOnTap as well, a tap anywhere
// on it (knob included) flips it and it does not follow the finger.
#pragma once

#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace orrivex::engine::ui {

class Slider : public Selectable, public IDragHandler, public IPointerClickHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    UiEvent<float> onValueChanged;
    // A switch: a tap moves the value to the other end of the range; presses and drags set nothing.
    bool toggleOnTap = false;

    Direction direction() const { return direction_; }
    void SetDirection(Direction d);
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    bool wholeNumbers() const { return whole_; }
    // The value is clamped (and rounded) into the new range, with notification when it changes.
    void SetRange(float min, float max, bool wholeNumbers = false);

    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void SetFillRect(RectTransform* fill);
    void SetHandleRect(RectTransform* handle);
    RectTransform* fillRect() const;
    RectTransform* handleRect() const;

    void OnEnable() override;
    void OnPointerPress(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    bool UsesDragThreshold() const override { return toggleOnTap; }

private:
    float Clamp(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void FollowPointer(Vec2 screenPoint);
    RectTransform* DragArea() const;
    int axis() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1; }
    bool reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

    Direction direction_ = Direction::LeftToRight;
    float min_ = 0.0f, max_ = 1.0f;
    bool whole_ = false;
    float value_ = 0.0f;
    Vec2 grabOffset_{0.0f};
    Ref<RectTransform> fill_;
    Ref<RectTransform> handle_;
};

} // namespace orrivex::engine::ui
