// The showcase scene of development builds (--scene showcase): every control of the interface
// toolkit (buttons with a click sound, a toggle, sliders, a drop-down with pictures, localised text
// with a parameter, radial and horizontal fills, group opacity, the circle mask) over a lit 3D scene
// (composed models, shadows, a blended object, particles, floating labels), so a person can judge
// the look and feel without the game.
#pragma once

#include "engine/Runtime.h"

#include <string>

namespace orrivex::debug {

bool BuildShowcaseScene(engine::Runtime& runtime, std::string& error);

} // namespace orrivex::debug
