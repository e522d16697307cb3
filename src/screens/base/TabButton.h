// A tab switch: its label turns dark blue while its tab is on and light cyan while it is off.
#pragma once

#include "engine/Object.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"

namespace orrivex::screens {

class TabButton : public engine::ui::Toggle {
public:
    static constexpr engine::ui::Color SelectedColor{0x26 / 255.0f, 0x2B / 255.0f, 0x6E / 255.0f, 1.0f}; // "#262B6E"
    static constexpr engine::ui::Color InactiveColor{0x7D / 255.0f, 0xEB / 255.0f, 0xFF / 255.0f, 1.0f}; // "#7DEBFF"

    engine::Ref<engine::ui::Label> label;

    void Start() override;
};

} // namespace orrivex::screens
