// What survives a prestige: lifetime records, the tutorial step, one-time flags and the versions that
// created and last ran the save.
#pragma once

#include "core/data/TutorialState.h"

namespace orrivex::core::data::v2 {

struct PersistentPlayerData {
    int lifetimeMaxWave = 0;
    int lifetimeMaxWeaponLevel = 0;
    int prestigeCount = 0;
    TutorialState tutorialState = TutorialState::Welcome1;
    bool gameRated = false;
    bool prestigeTutorialShown = false;
    bool damageTakenTutorialShown = false;
    int lastOpenedVersion = 0; // version number of the last release that paused or quit with this save
    int installVersion = 0;    // version number of the release that created the save

    static constexpr auto JsonFields(); // the JSON members: core/data/RecordJson.h
};

} // namespace orrivex::core::data::v2
