#include "battle/BattleSupport.h"

#include "core/data/GameDataController.h"
#include "core/util/PortLookup.h"
#include "services/audio/AudioController.h"

namespace orrivex::battle {

using core::GameDataController;
using services::AudioController;
using services::SfxType;

BattleScreensPort* FindBattleScreens() { return core::util::FindPortInScene<BattleScreensPort>(); }

PointingHandPort* FindPointingHand() { return core::util::FindPortInScene<PointingHandPort>(); }

void PlaySound(SfxType type, float volume, float pitch) {
    if (AudioController* audio = AudioController::Instance) audio->Play(type, volume, pitch);
}

core::data::TutorialState CurrentTutorialState() {
    const GameDataController* gd = GameDataController::Instance;
    return gd ? gd->CurrentTutorialStep() : core::data::TutorialState::Welcome1;
}

bool TutorialAtLeast(core::data::TutorialState state) { return int(CurrentTutorialState()) >= int(state); }

} // namespace orrivex::battle
