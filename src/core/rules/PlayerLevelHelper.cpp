/*
 * Turns boss experience into player levels, keeping the running figures in step with the saved
 * player data. Awake loads the curve's factor and derives the current threshold; boss gains then
 * add up until that threshold is reached, and LevelUp resets the experience and derives the next
 * threshold. LevelUp does not test the threshold itself, so callers ask IsAvailableToLevelUp
 * first.
 */
#include "core/rules/PlayerLevelHelper.h"

#include "core/data/GameDataController.h"
#include "core/data/PersistentData.h"
#include "core/data/SaveMoment.h"
#include "core/data/StaticData.h"
#include "core/rules/CorePorts.h"
#include "core/util/PortLookup.h"
#include "engine/Log.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace orrivex::core {
using data::TutorialState;

namespace {

// Experience figures are float formulas cut to whole points; beyond int they saturate instead of
// being undefined.
int ToWholePoints(float value) {
    if (std::isnan(value)) return 0;
    // The bound is 2^31 because a float cannot hold INT_MAX exactly.
    if (value >= 2147483648.0f) return INT_MAX;
    if (value <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(value);
}

} // namespace

PlayerLevelHelper::PlayerLevelHelper(GameDataController& gd, Hooks h) : hooks(std::move(h)), gd_(gd) {}

PlayerLevelHelper::~PlayerLevelHelper() {
    if (Instance == this) Instance = nullptr;
}

// The factor must be copied before the threshold is computed: with xpModifier still 0, any level
// above 0 would get a threshold of -1000 and every gain would be dropped.
void PlayerLevelHelper::Awake() {
    Instance = this;
    baseXp = gd_.staticData.playerData.baseXp;
    xpModifier = gd_.staticData.playerData.xpModifier;
    CalculateCurrentLevel();
}

void PlayerLevelHelper::CalculateCurrentXp() { CurrentXp = gd_.persistentData.playerData.playerXp; }

void PlayerLevelHelper::CalculateXpOfCurrentLevel() {
    const int level = gd_.persistentData.playerData.playerLevel;
    // With a factor of 1.5, level 2 needs 2.25 * 1000 - 1000 = 1250 points; level 0 needs none.
    XpOfLevel = ToWholePoints(std::floor(std::pow(xpModifier, static_cast<float>(level)) * 1000.0f - 1000.0f));
}

void PlayerLevelHelper::CalculateCurrentLevel() {
    CalculateCurrentXp();
    CalculateXpOfCurrentLevel();
}

int PlayerLevelHelper::BossXp(int bossLevel) const {
    const auto& ed = gd_.staticData.enemyData;
    const float L = static_cast<float>(bossLevel);
    // With coefficients 2, 2, 5 and 10, wave 3 gives 2 * 9 + 5 * 3 + 10 = 43.
    return ToWholePoints(ed.bossXp1 * std::pow(L, ed.bossXp2) + ed.bossXp3 * L + ed.bossXp4);
}

void PlayerLevelHelper::SetXp(int xp) {
    CurrentXp = xp;
    gd_.persistentData.playerData.playerXp = xp;
}

bool PlayerLevelHelper::AddXp(int xpAmount) {
    // Tested before adding, so the last gain may overshoot: at 1200 of 1250, a gain of 300 leaves
    // 1500, and the next one is dropped.
    if (CurrentXp >= XpOfLevel) return false;
    SetXp(static_cast<int>(std::clamp<int64_t>(int64_t(CurrentXp) + xpAmount, INT_MIN, INT_MAX)));
    return true;
}

void PlayerLevelHelper::GainXp(int xpAmount) {
    if (AddXp(xpAmount)) gd_.Save(data::SaveMoment::Experience);
}

void PlayerLevelHelper::GainBossXp(int bossLevel) {
    // One write covers both the gain and the boss: the gain's own save would write the same state.
    AddXp(BossXp(bossLevel));
    // Saves even when the gain was dropped, unlike GainXp.
    gd_.Save(data::SaveMoment::Experience);
}

void PlayerLevelHelper::ManualLevelUp() {
    SetXp(XpOfLevel);
    gd_.Save(data::SaveMoment::Experience);
}

void PlayerLevelHelper::LevelUp() {
    auto& run = gd_.persistentData.playerData;
    auto& life = gd_.persistentData.persistentPlayerData;

    SetXp(0);                                            // experience beyond the threshold is lost
    if (run.playerLevel < INT_MAX) run.playerLevel += 1; // the top level stays the top

    // Tested after the raise, so it first holds on reaching level 15; the flag keeps it to one
    // time.
    if (run.playerLevel > 14 && !life.prestigeTutorialShown) {
        life.tutorialState = TutorialState::Prestige1;
        life.prestigeTutorialShown = true;
        if (auto* screens = util::FindPortInScene<CoreScreensPort>()) screens->QueueTutorialScreen();
    }

    // Needs the raised level, and runs before the screen opens so that the new threshold is
    // already in place.
    CalculateXpOfCurrentLevel();
    if (auto* slots = util::FindPortOnTagged<SlotUnlockPort>("GameController")) slots->UpdateSlots();
    if (hooks.logEvent) hooks.logEvent("playerLevelUp", {});
    if (auto* screens = util::FindPortInScene<CoreScreensPort>()) screens->ShowPlayerLevelUpScreen();
}

float PlayerLevelHelper::CalculateXpPercentage() const {
    // A level that needs no experience is full rather than a division by zero.
    if (XpOfLevel <= 0) return 1.0f;
    return static_cast<float>(CurrentXp) / static_cast<float>(XpOfLevel);
}

} // namespace orrivex::core
