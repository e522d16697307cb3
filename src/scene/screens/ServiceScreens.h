// The monetisation and device-service pieces of the interface: the currency store with its gold and
// crystal tabs, the rate prompt, the window of the desktop's mediation test tool, and the bonus
// panel's three boost buttons (BuildServiceScreens, once after BuildMainInterface); then the
// components behind them, the advertising, purchase and notification managers, bound to analytics and
// to the buttons and screens that open them (AddServices, once the screens are built).
#pragma once

#include "engine/Scene.h"
#include "scene/interface/MainInterface.h"

namespace orrivex::scene {

void BuildServiceScreens(engine::Scene& scene, MainInterface& ui, const InterfaceAtlases& atlases);
void AddServices(engine::Scene& scene, MainInterface& ui);

} // namespace orrivex::scene
