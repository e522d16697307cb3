#include "screens/base/TabButton.h"

namespace orrivex::screens {

void TabButton::Start() {
    label = GetComponentInChildren<engine::ui::Label>(true);
    // A tab may be switched on before it first runs (the crystal "+" opens the store on its tab).
    if (engine::ui::Label* l = label.Get()) l->color = isOn() ? SelectedColor : InactiveColor;
    onValueChanged.AddListener([this](bool on) {
        if (engine::ui::Label* l = label.Get()) l->color = on ? SelectedColor : InactiveColor;
    });
}

} // namespace orrivex::screens
