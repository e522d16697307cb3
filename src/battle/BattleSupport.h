// Small lookups the battlefield's components share: the screens and the pointing hand (through their
// ports, null when the scene has none), sounds through the audio controller, and the game's tutorial
// step.
#pragma once

#include "battle/ports/BattleScreensPort.h"
#include "core/data/TutorialState.h"
#include "services/audio/SfxType.h"

namespace orrivex::battle {

using services::SfxType;

BattleScreensPort* FindBattleScreens();
PointingHandPort* FindPointingHand();
void PlaySound(SfxType type, float volume, float pitch);
// The saved tutorial step (Welcome1 without game data).
core::data::TutorialState CurrentTutorialState();
bool TutorialAtLeast(core::data::TutorialState state);

} // namespace orrivex::battle
