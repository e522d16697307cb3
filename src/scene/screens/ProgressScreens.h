// The progression screens under the interface's "Screens" object (weapon store, new merge, daily
// calendar, lucky wheel, claim, character, the two prestige screens, level-up, achievements, welcome
// back), the opener the core and the main screen use, and the main screen's pieces that belong to
// them: the store, spin, avatar, achievements and level-up buttons' clicks and badges.
// Called once after BuildMainInterface.
#pragma once

#include "engine/Scene.h"
#include "scene/interface/MainInterface.h"

namespace orrivex::scene {

void BuildProgressScreens(engine::Scene& scene, MainInterface& ui, const InterfaceAtlases& atlases);

} // namespace orrivex::scene
