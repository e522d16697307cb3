// Progress while the app is away. On every return to the foreground (and once at launch, before the
// battlefield is built) the platform ballistas fight a simplified battle for a tenth of the time away:
// enemy after enemy at their real health, a boss they cannot beat in time holding them at that boss,
// until the time runs out or the gold reaches twenty bosses' worth of the current wave. The gold waits
// in the session data for the welcome-back screen, which credits it; the saved wave does not move.
// Speed-boost time runs down by the whole time away.
#pragma once

#include "engine/Component.h"

#include <functional>

namespace orrivex {

class Economy;
class GameDataController;

class OfflineProgress : public engine::Component {
public:
    struct Hooks {
        // The welcome-back screen opens only once a rewarded advertisement is ready (its boosted
        // claims need one). Unset means there is no advertising service to wait for.
        std::function<bool()> isRewardedAdReady;
        std::function<void()> showWelcomeScreen;
    };

    static constexpr int EarningCapInBosses = 20;

    OfflineProgress(GameDataController& gd, Economy& economy, Hooks hooks = {});

    Hooks hooks;

    // Resuming (not pausing) runs AppResume.
    void OnApplicationPause(bool paused) override;

    // Simulates the time away, then raises "GameResume".
    void AppResume();
    void CalculateIdleStateChanges();
    // Simulated seconds the earnings need to reach the cap (0 when nothing can be earned).
    float CalculateTimeForOfflineEarningLimit() const;

private:
    engine::Routine ShowWelcomeScreen();

    GameDataController& gd_;
    Economy& economy_;
    engine::RoutineHandle welcomeRoutine_;
};

} // namespace orrivex
