// Interface colours: straight-alpha RGBA in 0..1, with the web notation the game's texts use.
#pragma once

#include "engine/MathTypes.h"

#include <optional>
#include <string_view>

namespace orrivex::engine::ui {

using Color = Vec4;

namespace colors {
constexpr Color White{1, 1, 1, 1};
constexpr Color Black{0, 0, 0, 1};
constexpr Color Clear{0, 0, 0, 0};
} // namespace colors

// "#RRGGBB", "#RRGGBBAA", "#RGB" or a common name ("red", "white", "black", "yellow", "green", "blue",
// "grey"/"gray", "orange", "clear"...); nothing for anything else.
std::optional<Color> ParseHtmlColor(std::string_view text);

} // namespace orrivex::engine::ui
