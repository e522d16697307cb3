#include "battle/BattleSupport.h"

#include "core/data/GameDataController.h"
#include "core/util/PortLookup.h"
#include "services/audio/AudioController.h"

namespace orrivex {

BattleScreensPort* FindBattleScreens() { return util::FindPortInScene<BattleScreensPort>(); }

PointingHandPort* FindPointingHand() { return util::FindPortInScene<PointingHandPort>(); }

void PlaySound(SfxType type, float volume, float pitch) {
    if (AudioController* audio = AudioController::Instance) audio->Play(type, volume, pitch);
}

data::TutorialState CurrentTutorialState() {
    const GameDataController* gd = GameDataController::Instance;
    return gd ? gd->Saved().persistentPlayerData.tutorialState : data::TutorialState::Welcome1;
}

bool TutorialAtLeast(data::TutorialState state) { return int(CurrentTutorialState()) >= int(state); }

} // namespace orrivex
