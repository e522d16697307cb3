// Clips the drawing of its own element and everything below it to its rectangle on screen (a scissor
// rectangle in the draw list), and hides those parts from the pointer as well. Meant for elements that
// are not turned; a turned mask clips to its screen bounds.
#pragma once

#include "engine/Component.h"

namespace orrivex::engine::ui {

class RectMask : public Component {
public:
    RectMask() : Component(InterfaceRole::RectMask) {}
};

} // namespace orrivex::engine::ui
