// The player's level and the experience towards the next one. Experience comes from beaten bosses;
// once it reaches the level's threshold further gains are dropped until the player taps the level-up
// button, which raises the level, unlocks the new level's slots and shows the level-up screen.
// CurrentXp mirrors the saved playerXp at all times. The slots unlock through the SlotUnlockPort on
// the object tagged "GameController"; the screens open through the screen manager's CoreScreensPort.
#pragma once

#include "core/rules/AnalyticsEventHook.h"
#include "engine/Component.h"

namespace orrivex::core {

class GameDataController;

class PlayerLevelHelper : public engine::Component {
public:
    static inline PlayerLevelHelper* Instance = nullptr;

    struct Hooks {
        AnalyticsEventHook logEvent;
    };

    explicit PlayerLevelHelper(GameDataController& gd, Hooks hooks = {});
    ~PlayerLevelHelper() override;

    Hooks hooks;

    int CurrentXp = 0;
    int XpOfLevel = 0;
    int baseXp = 0; // copied from the document; no formula uses it
    float xpModifier = 0;

    void Awake() override;

    void CalculateCurrentXp();
    void CalculateXpOfCurrentLevel();
    void CalculateCurrentLevel();

    void GainBossXp(int bossLevel);
    // Fills the experience to the threshold (a debug aid).
    void ManualLevelUp();
    void LevelUp();

    // May exceed 1 once the threshold is passed.
    float CalculateXpPercentage() const;
    bool IsAvailableToLevelUp() const { return CurrentXp >= XpOfLevel; }

    // Experience a boss of that wave is worth.
    int BossXp(int bossLevel) const;

private:
    void GainXp(int xpAmount);
    // Adds while below the threshold; false when the gain was dropped.
    bool AddXp(int xpAmount);
    void SetXp(int xp);

    GameDataController& gd_;
};

} // namespace orrivex::core
