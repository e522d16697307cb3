// The guide's screens under the interface's "Screens" object: the tutorial overlay (last, so it draws
// over the other screens), the settings, defeat and free upgrade screens, and what binds them to the
// rest of the game: the settings button, the game controller's tutorial resume and the progression
// screens' hand-overs to the tutorial, and the screens' built-in player beside the battlefield's. Called once after BuildMainInterface (and after the other
// screens' builders, so the overlay stays on top).
#pragma once

#include "engine/Scene.h"
#include "scene/interface/MainInterface.h"

namespace orrivex::scene {

void BuildGuideScreens(engine::Scene& scene, MainInterface& ui, const InterfaceAtlases& atlases);

} // namespace orrivex::scene
