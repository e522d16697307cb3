// Base of the interface's controls (buttons, toggles, sliders, drop-downs): whether it can be used,
// and its look per state — tinting its target graphic or swapping its sprite. A control is disabled
// when it is not interactable itself or a group above it is not. DoStateTransition runs whenever the
// look changes; derived controls extend it to add to the look.
#pragma once

#include "engine/Component.h"
#include "engine/ui/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Sprite.h"

namespace orrivex::engine::ui {

class Selectable : public Component, public IPointerPressHandler, public IPointerReleaseHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    struct ColorBlock {
        Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
        Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
        Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
        Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
        Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
        float colorMultiplier = 1.0f;
        float fadeDuration = 0.1f;
    };
    struct SpriteState {
        SpriteRef highlightedSprite;
        SpriteRef pressedSprite;
        SpriteRef selectedSprite;
        SpriteRef disabledSprite;
    };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;

    // The graphic that shows the state: the one set, else the first graphic on this object.
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // Its own switch and every group above it.
    bool IsInteractable() const;
    SelectionState currentSelectionState() const { return state_; }
    bool IsPressed() const { return pointerDown_ && pointerInside_; }

    // Re-evaluates the state and changes the look when it differs (or always when `instant`).
    void RefreshState(bool instant);
    // Told by the event system while this control holds the press.
    void SetPointerInside(bool inside);

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerPress(PointerEventData& e) override;
    void OnPointerRelease(PointerEventData& e) override;

protected:
    virtual void DoStateTransition(SelectionState state, bool instant);

private:
    SelectionState Evaluate() const;
    Ref<Graphic> target_;
    bool interactable_ = true;
    bool pointerDown_ = false;
    bool pointerInside_ = false;
    bool hasLook_ = false;
    SelectionState state_ = SelectionState::Normal;
};

} // namespace orrivex::engine::ui
