/*
 * Raises onClick for pointer and code clicks alike, through one shared check.
 */
#include "engine/ui/Button.h"

namespace orrivex::engine::ui {

void Button::Click() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) { Click(); }

} // namespace orrivex::engine::ui
