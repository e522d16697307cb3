/*
 * Reduces the interactable switch, the groups above and two pointer flags to one state, and shows
 * that state on the target graphic. The setters and pointer handlers change their field and call
 * RefreshState, which gets the state from Evaluate and hands it to DoStateTransition if it has to
 * be shown. OnDisable bypasses that path: it clears the flags and applies the normal look itself.
 */
#include "engine/ui/Selectable.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace orrivex::engine::ui {

Graphic* Selectable::targetGraphic() const {
    if (Graphic* g = target_.Get()) return g;
    return GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    target_.Reset(graphic);
    // Instant, because the state may be unchanged while the new graphic does not have its look
    // yet. A control that is not active gets there through OnEnable.
    if (isActiveAndEnabled()) RefreshState(true);
}

void Selectable::SetInteractable(bool value) {
    if (value == interactable_) return;
    interactable_ = value;
    RefreshState(false);
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(gameObject()); }

Selectable::SelectionState Selectable::Evaluate() const {
    // Tested before the press, so a control that stops being interactable while held looks
    // disabled, not pressed.
    if (!IsInteractable()) return SelectionState::Disabled;
    // Sliding off the control with the press held gives Normal; sliding back on gives Pressed
    // again.
    if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
    return SelectionState::Normal;
}

void Selectable::RefreshState(bool instant) {
    SelectionState s = Evaluate();
    // hasLook_ is false until a look has been applied, so the first refresh goes through even
    // though state_ already reads Normal.
    if (hasLook_ && s == state_ && !instant) return;
    state_ = s;
    hasLook_ = true;
    DoStateTransition(s, instant);
}

void Selectable::SetPointerInside(bool inside) {
    if (inside == pointerInside_) return;
    pointerInside_ = inside;
    RefreshState(false);
}

void Selectable::OnEnable() { RefreshState(true); }

void Selectable::OnDisable() {
    pointerDown_ = false;
    pointerInside_ = false;
    hasLook_ = false;
    state_ = SelectionState::Normal;
    // Called directly, since RefreshState would pick Disabled for a control that is not
    // interactable.
    DoStateTransition(SelectionState::Normal, true);
}

void Selectable::OnPointerPress(PointerEventData&) {
    pointerDown_ = true;
    // A press counts as inside at once, without waiting for SetPointerInside.
    pointerInside_ = true;
    RefreshState(false);
}

void Selectable::OnPointerRelease(PointerEventData&) {
    pointerDown_ = false;
    RefreshState(false);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    Graphic* target = targetGraphic();
    if (!target) return;
    switch (transition) {
    case Transition::ColorTint: {
        Color c = colors.normalColor;
        switch (state) {
        case SelectionState::Highlighted: c = colors.highlightedColor; break;
        case SelectionState::Pressed: c = colors.pressedColor; break;
        case SelectionState::Selected: c = colors.selectedColor; break;
        case SelectionState::Disabled: c = colors.disabledColor; break;
        case SelectionState::Normal: break;
        }
        target->CrossFadeColor(c * colors.colorMultiplier, instant ? 0.0f : colors.fadeDuration);
        break;
    }
    case Transition::SpriteSwap:
        if (auto* image = dynamic_cast<Image*>(target)) {
            SpriteRef s;
            switch (state) {
            case SelectionState::Highlighted: s = spriteState.highlightedSprite; break;
            case SelectionState::Pressed: s = spriteState.pressedSprite; break;
            case SelectionState::Selected: s = spriteState.selectedSprite; break;
            case SelectionState::Disabled: s = spriteState.disabledSprite; break;
            case SelectionState::Normal: break;
            }
            // For Normal, s is still null, which takes away the override left by an earlier state.
            image->overrideSprite = s;
        }
        break;
    case Transition::None: break;
    }
}

} // namespace orrivex::engine::ui
