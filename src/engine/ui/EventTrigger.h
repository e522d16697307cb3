// Pointer events of an element as callbacks, for elements that are not controls (a full-screen
// blocker that swallows taps, a picture that reacts to a press).
#pragma once

#include "engine/Component.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiEvent.h"

namespace orrivex::engine::ui {

class EventTrigger : public Component,
                     public IPointerPressHandler,
                     public IPointerReleaseHandler,
                     public IPointerClickHandler {
public:
    UiEvent<const PointerEventData&> onPress;
    UiEvent<const PointerEventData&> onRelease;
    UiEvent<const PointerEventData&> onClick;

    void OnPointerPress(PointerEventData& e) override { onPress.Invoke(e); }
    void OnPointerRelease(PointerEventData& e) override { onRelease.Invoke(e); }
    void OnPointerClick(PointerEventData& e) override { onClick.Invoke(e); }
};

} // namespace orrivex::engine::ui
