// Shared pieces of the guide's screen layouts: labels that show a localisation term, and the builders
// of each screen.
#pragma once

#include "engine/ui/Label.h"
#include "scene/screens/ProgressLayout.h"

#include <string>

namespace orrivex::scene::guide {

using progress::Layout;

// A label showing a term in the current language (its parameters are set by the screen).
engine::ui::Label& TermText(UiFactory& f, engine::GameObject& parent, const std::string& name, const std::string& term,
                            const TextStyle& style, engine::Vec2 at, engine::Vec2 size, engine::Vec2 offset);

// Keeps a screen's panel at its size in the middle, so a tall screen shows it as a short one does.
void FixPanelSize(progress::ScreenFrame& frame, engine::Vec2 size);

void BuildTutorialScreen(Layout& l);
void BuildSettingsScreen(Layout& l);
void BuildDefeatScreen(Layout& l);
void BuildFreeUpgradeScreen(Layout& l);

} // namespace orrivex::scene::guide
