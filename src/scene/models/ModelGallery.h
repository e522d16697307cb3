// A development view of the procedural models (--scene models, models-ballistas, models-enemies): the
// battlefield composed as the game shows it, every ballista level in rows, every enemy figure in rows.
#pragma once

#include "engine/Runtime.h"

#include <string>

namespace orrivex::scene::models {

// The page is the scene's name; an unknown page shows the battlefield.
void BuildModelGallery(engine::Runtime& runtime, const std::string& page);

} // namespace orrivex::scene::models
