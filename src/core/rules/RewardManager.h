// Credits every reward of the game (daily login, daily wheel, gift chests) and runs the daily-login
// streak once at start: each consecutive day of play after the first credits that day's reward and
// opens the daily-reward calendar; a missed day restarts the streak, and the 16th day ends it.
// Gold rewards are counted in bosses' worth of gold at a wave, so they grow with the player. The
// calendar opens through the screen manager's CoreScreensPort.
#pragma once

#include "engine/Component.h"

namespace orrivex::core::data {
struct RewardData;
}

namespace orrivex::core {

class GameDataController;

class RewardManager : public engine::Component {
public:
    static inline RewardManager* Instance = nullptr;

    // The wave of the moment; screens that showed a gold reward pass the wave they showed it at.
    static constexpr int CurrentEnemyLevel = -1;

    explicit RewardManager(GameDataController& gd);
    ~RewardManager() override;

    void Awake() override;
    void Start() override;

    // Credits the reward (twice when doubled) and saves. A reward of an unknown type credits nothing.
    void ClaimReward(const data::RewardData& reward, bool isDouble, int enemyLevelSnapshot);
    // The gold a gold reward of that size is worth, for display.
    double GetRewardAmount(double baseAmount, int enemyLevelSnapshot) const;

    void CheckDailyReward();
    // Credits the streak's day (1-based) and opens the calendar.
    void GiveDailyReward(int day);

private:
    int WaveOf(int enemyLevelSnapshot) const;

    GameDataController& gd_;
};

} // namespace orrivex::core
