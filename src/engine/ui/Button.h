// A push button: a press and a release on it, while it is interactable, raise onClick.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace orrivex::engine::ui {

class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> onClick;

    // Clicks it from code (autoplay, tests), under the same conditions as a tap.
    void Click();
    void OnPointerClick(PointerEventData& e) override;
};

} // namespace orrivex::engine::ui
