#include "screens/base/TabButton.h"

namespace orrivex::screens {

void TabButton::Start() {
    label = GetComponentInChildren<engine::ui::Label>(true);
    onValueChanged.AddListener([this](bool on) {
        if (engine::ui::Label* l = label.Get()) l->color = on ? SelectedColor : InactiveColor;
    });
}

} // namespace orrivex::screens
