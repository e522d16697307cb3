// What the battlefield asks of the screens and the pointing hand, which are built on top of it: the
// defeat, new-merge, free-upgrade, tutorial and crystal-store screens, the short error texts, and the
// hand's hints. The scene puts one component implementing these in the scene; the battlefield looks it
// up at the moment it needs it, so a scene without one (a test, or a build that lacks the screens)
// simply skips that step.
#pragma once

#include "battle/ports/HandState.h"
#include "engine/MathTypes.h"

#include <string>

namespace orrivex::engine {
class GameObject;
}

namespace orrivex::battle {

class CrateController;

class BattleScreensPort {
public:
    virtual ~BattleScreensPort() = default;
    // Returns false when the build has no defeat screen; the enemy then revives the castle itself.
    virtual bool ShowDefeatScreen() = 0;
    virtual void ShowNewMergeScreen() = 0;
    // Offers `extraLevelReward` levels for the ballista in the crate; the screen answers with
    // CrateController::SpawnCrateNextFrame. Returns false when the build has no such screen.
    virtual bool ShowFreeUpgradeScreen(int extraLevelReward, CrateController& crate) = 0;
    // Shows the tutorial overlay at once and moves the tutorial on a step.
    virtual void ShowAndAdvanceTutorialScreen() = 0;
    // Opens the tutorial overlay at once, set up for the saved step (the damage lesson).
    virtual void ShowTutorialScreen() = 0;
    virtual void ShowCurrencyStoreScreenWithCrystalTab() = 0;
    // A short error text by its localisation term ("ErrorNoSpace").
    virtual void ShowErrorText(const std::string& term) = 0;
};

class PointingHandPort {
public:
    virtual ~PointingHandPort() = default;
    virtual HandState CurrentHandState() const = 0;
    virtual void ShowHandAndMove(engine::Vec2 startViewport, engine::Vec2 offsetViewport, HandState state) = 0;
    virtual void ShowHandAndTap(engine::GameObject& target, engine::Vec2 offset, HandState state, float interval) = 0;
    virtual void HideHand() = 0;
    virtual engine::Vec2 GetTargetViewportPosition(const engine::GameObject& target) const = 0;
};

} // namespace orrivex::battle
