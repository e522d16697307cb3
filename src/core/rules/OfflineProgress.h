// Progress while the app is away. On every return to the foreground (and once at launch, before the
// battlefield is built) the platform ballistas fight a simplified battle for a tenth of the time away:
// enemy after enemy at their real health, a boss they cannot beat in time holding them at that boss,
// until the time runs out or the gold reaches twenty bosses' worth of the current wave. The gold waits
// in the session data for the welcome-back screen, which credits it; the saved wave does not move.
// Speed-boost time runs down by the whole time away.
//
// The data controller runs these at its resume; they are a class of their own so the walk can be
// tested and measured without a scene.
#pragma once

namespace orrivex::core {

class GameDataController;

class OfflineProgress {
public:
    static constexpr int EarningCapInBosses = 20;

    // Fills the session's offline figures from the time since the player was last active; true when
    // gold was earned.
    static bool CalculateIdleStateChanges(GameDataController& gd);
    // Simulated seconds the earnings need to reach the cap (0 when nothing can be earned).
    static float CalculateTimeForOfflineEarningLimit(const GameDataController& gd);
};

} // namespace orrivex::core
