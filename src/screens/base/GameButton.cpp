/*
 * Gives a push button its click sound, its enabled and disabled looks, and a separate event for
 * taps while it is disabled. Awake captures the sprites and text colour that DoStateTransition
 * later swaps between, so transitions before Awake leave the look alone. Clicks on a usable button
 * go on to the toolkit's Button.
 */
#include "screens/base/GameButton.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "screens/base/AtlasRepository.h"

namespace orrivex::screens {

using namespace engine;

void GameButton::Awake() {
    if (!Text.Get()) Text = GetComponentInChildren<ui::Label>(true);
    auto* face = dynamic_cast<ui::Image*>(targetGraphic());
    if (!InteractableSprite && face) InteractableSprite = face->sprite;
    if (!NonInteractableSprite && AtlasRepository::Instance && AtlasRepository::Instance->UiAtlas)
        NonInteractableSprite = AtlasRepository::Instance->UiAtlas->GetSprite("btnBrown");
    // Alpha 0 marks a colour not set yet. It is captured just while the button is interactable, so
    // that a greyed text is not taken for the enabled one.
    if (interactable() && Text.Get() && enabledColor.a == 0.0f) enabledColor = Text->color;
    onClick.AddListener([] {
        if (PlayClickSound) PlayClickSound();
    });
    awake_ = true;
}

void GameButton::OnPointerClick(ui::PointerEventData& e) {
    if (isActiveAndEnabled() && !IsInteractable()) {
        onRefusedClick.Invoke();
        return;
    }
    Button::OnPointerClick(e);
}

void GameButton::SetLabelsColor(const ui::Color& color) {
    for (ui::Label* label : gameObject().GetComponentsInChildren<ui::Label>(true)) label->color = color;
}

// States other than Disabled and Normal keep the current face and text.
void GameButton::DoStateTransition(SelectionState state, bool instant) {
    Button::DoStateTransition(state, instant);
    // Before Awake the colours to restore are not known yet.
    if (IgnoreStateChange || !awake_) return;
    auto* face = dynamic_cast<ui::Image*>(targetGraphic());
    if (state == SelectionState::Disabled) {
        // Without a sprite for the state the text colour is left as well, so face and text change
        // together.
        if (!NonInteractableSprite) return;
        if (face) face->sprite = NonInteractableSprite;
        SetLabelsColor(disabledColor);
    } else if (state == SelectionState::Normal) {
        if (!InteractableSprite) return;
        if (face) face->sprite = InteractableSprite;
        SetLabelsColor(enabledColor.a == 0.0f ? DefaultColor : enabledColor);
    }
}

} // namespace orrivex::screens
