// The game's push button: a click sound on every click, and a disabled look (the brown face and grey
// text) that the toolkit's own transition does not give.
#pragma once

#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Color.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

#include <functional>

namespace orrivex::screens {

class GameButton : public engine::ui::Button {
public:
    // Opaque pale yellow, for buttons whose text colour was not captured.
    static constexpr engine::ui::Color DefaultColor{254 / 255.0f, 249 / 255.0f, 167 / 255.0f, 1.0f};

    // The click sound; the scene sets it to the audio controller's button click.
    static inline std::function<void()> PlayClickSound;

    engine::ui::SpriteRef InteractableSprite;
    engine::ui::SpriteRef NonInteractableSprite;
    engine::ui::Color enabledColor{0.0f, 0.0f, 0.0f, 0.0f};
    engine::ui::Color disabledColor{0x88 / 255.0f, 0x88 / 255.0f, 0x88 / 255.0f, 1.0f}; // "#888888"
    engine::Ref<engine::ui::Label> Text;
    // Keeps the look in every state.
    bool IgnoreStateChange = false;
    // A tap on the button while it is greyed out, so that the game can say why nothing happens.
    engine::ui::UiEvent<> onRefusedClick;

    void Awake() override;
    void OnPointerClick(engine::ui::PointerEventData& e) override;

protected:
    void DoStateTransition(SelectionState state, bool instant) override;

private:
    void SetLabelsColor(const engine::ui::Color& color);
    bool awake_ = false;
};

} // namespace orrivex::screens
