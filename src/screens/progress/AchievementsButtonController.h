// The badge on the main screen's achievements button: how many achievements are ready to claim,
// checked once a second.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace orrivex::core {
class GameDataController;
}

namespace orrivex::screens {

using core::GameDataController;

class AchievementsButtonController : public engine::Component {
public:
    engine::Ref<engine::GameObject> countBg; // the badge, with a text inside; by default the child "CountBg"
    GameDataController* gd = nullptr;

    void Awake() override;
    void Start() override;
    void OnEnable() override;

    static int ReadyToClaimCount();

private:
    engine::Routine BadgeRoutine();
};

} // namespace orrivex::screens
