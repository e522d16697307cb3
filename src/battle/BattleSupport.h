// Small lookups the battlefield's components share: the screens and the pointing hand (through their
// ports, null when the scene has none), sounds through the audio controller, and the game's tutorial
// step.
#pragma once

#include "battle/ports/BattleScreensPort.h"
#include "core/data/TutorialState.h"
#include "engine/MathTypes.h"
#include "services/audio/SfxType.h"

namespace orrivex::battle {

using services::SfxType;

BattleScreensPort* FindBattleScreens();
PointingHandPort* FindPointingHand();
void PlaySound(SfxType type, float volume, float pitch);
// The saved tutorial step (Welcome1 without game data).
core::data::TutorialState CurrentTutorialState();
bool TutorialAtLeast(core::data::TutorialState state);

// Bit for bit, so that 0 and -0 (which later arithmetic tells apart) count as different: for values
// kept while what they were worked out from is unchanged.
bool SameBits(const engine::Vec3& a, const engine::Vec3& b);
bool SameBits(const engine::Quat& a, const engine::Quat& b);

} // namespace orrivex::battle
