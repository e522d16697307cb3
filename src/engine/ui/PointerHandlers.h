// What the interface's pointer events carry, and the interfaces a component implements to receive them.
// The event system sends each event to the first object, from the element under the pointer upwards,
// that has a component implementing the matching interface.
#pragma once

#include "engine/MathTypes.h"

namespace orrivex::engine {
class GameObject;
}

namespace orrivex::engine::ui {

struct PointerEventData {
    Vec2 position{0.0f}; // screen pixels, origin bottom left
    Vec2 pressPosition{0.0f};
    Vec2 delta{0.0f};              // since the previous frame
    GameObject* pressed = nullptr; // the object that took the press
    GameObject* hovered = nullptr; // the topmost element under the pointer now
    bool dragging = false;
    bool eligibleForClick = false;
};

class IPointerPressHandler {
public:
    virtual ~IPointerPressHandler() = default;
    virtual void OnPointerPress(PointerEventData& e) = 0;
};

class IPointerReleaseHandler {
public:
    virtual ~IPointerReleaseHandler() = default;
    virtual void OnPointerRelease(PointerEventData& e) = 0;
};

// A press and a release on the same object.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& /*e*/) {}
    virtual void OnDrag(PointerEventData& e) = 0;
    virtual void OnEndDrag(PointerEventData& /*e*/) {}
    // False: dragging starts at the press instead of after the pointer has moved a few pixels.
    virtual bool UsesDragThreshold() const { return true; }
};

} // namespace orrivex::engine::ui
