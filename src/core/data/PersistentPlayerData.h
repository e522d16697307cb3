// What survives a prestige: lifetime records, the tutorial step, one-time flags and the versions that
// created and last ran the save.
#pragma once

#include "core/data/JsonFields.h"
#include "core/data/TutorialState.h"

#include <tuple>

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

    static constexpr auto JsonFields() {
        return std::tuple{
            Field("lifetimeMaxWave", &PersistentPlayerData::lifetimeMaxWave),
            Field("lifetimeMaxWeaponLevel", &PersistentPlayerData::lifetimeMaxWeaponLevel),
            Field("prestigeCount", &PersistentPlayerData::prestigeCount),
            Field("tutorialState", &PersistentPlayerData::tutorialState),
            Field("gameRated", &PersistentPlayerData::gameRated),
            Field("prestigeTutorialShown", &PersistentPlayerData::prestigeTutorialShown),
            Field("damageTakenTutorialShown", &PersistentPlayerData::damageTakenTutorialShown),
            Field("lastOpenedVersion", &PersistentPlayerData::lastOpenedVersion),
            Field("installVersion", &PersistentPlayerData::installVersion),
        };
    }
};

} // namespace orrivex::core::data::v2
