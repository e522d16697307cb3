// The battlefield of the game scene: the castle wall with its platform slots and the merge grid in the
// courtyard (built by the level generator from the balancing document), the road from the far end to
// the wall with the enemy on it, the archer on the castle, the camera, the templates of ballistas,
// crates, the gift chest and bolts, the effect pools and the merge effects. Its interface parts (the
// enemy's panel, floating numbers, the castle bar, the boss buttons) are bound to the heads-up display
// at the first frame, once the interface exists.
#pragma once

#include "core/rules/AnalyticsEventHook.h"
#include "engine/MathTypes.h"

#include <vector>

namespace orrivex::engine {
class GameObject;
class Scene;
} // namespace orrivex::engine

namespace orrivex::scene {

using core::AnalyticsEventHook;

struct BattlefieldOptions {
    // Adds the built-in player that plays the battlefield through the pointer.
    bool autoplay = false;
    // How the battlefield's events reach analytics; unset, they go to the analytics manager when the
    // scene has one.
    AnalyticsEventHook logEvent;
};

// The road's control points, from the far end to the wall.
const std::vector<engine::Vec3>& RoadPoints();

// Expects the objects tagged "GameController" (with its GameController) and "MainCamera"; returns the
// battlefield's root.
engine::GameObject& BuildBattlefield(engine::Scene& scene, const BattlefieldOptions& options = {});

} // namespace orrivex::scene
