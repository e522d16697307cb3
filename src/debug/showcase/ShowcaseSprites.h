// The few pictures the showcase needs, painted in code: rounded panels and buttons (9-sliced), a disc,
// a ring for radial fills, a check mark, a bar and a small flag per language ("lang" + its name).
#pragma once

#include "engine/ui/SpriteAtlas.h"

#include <string>
#include <vector>

namespace orrivex::engine {
class TextureRegistry;
}

namespace orrivex::debug {

engine::ui::SpriteAtlas BuildShowcaseAtlas(engine::TextureRegistry& textures,
                                           const std::vector<std::string>& languages);

} // namespace orrivex::debug
