// Run-time state of one session that is never saved: the achievement list, bonus timers, offline
// results, the current enemy's health and the running release's version number. Created empty at
// start-up.
#pragma once

#include "core/data/AchievementData.h"
#include "core/data/BonusAdType.h"

#include <vector>

namespace orrivex::core::data {

struct SessionData {
    std::vector<AchievementData> Achievements; // one per static tier, in the static order
    BonusAdType currentBonusAdType = BonusAdType::WeaponDamage;
    float currentBonusAdEffectTimer = 0; // seconds left of that bonus
    double currentWeaponCost = 0;        // gold price on the buy button
    bool isWeaponDragging = false;
    float modifiedOfflineDuration = 0; // offline seconds / 10
    float offlineDuration = 0;         // seconds since the player was last active
    double offlineEarnings = 0;
    int passedLevelCount = 0; // enemies beaten in the offline simulation
    float realtimeSinceStartup = 0;
    int tapCount = 0;     // taps on the current enemy
    double curBossHp = 0; // health left of the current enemy, boss or not
    float bossTimer = 0;  // carried only
    bool showRateScreen = false;
    int currentVersionNumber = 0; // a.b.c as a*1000000 + b*1000 + c
};

} // namespace orrivex::core::data
