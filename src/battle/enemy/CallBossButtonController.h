// On the call-boss button: every ten seconds while it is shown, if the ballistas and taps could beat
// the wave's boss in the time a boss fight is meant to take, the pointing hand taps the button.
#pragma once

#include "engine/Component.h"

namespace orrivex::core {
class GameDataController;
}

namespace orrivex::battle {

using core::GameDataController;

class CallBossButtonController : public engine::Component {
public:
    static constexpr float HintInterval = 10.0f;

    GameDataController* gd = nullptr;
    bool handActive = false;

    void OnEnable() override;
    void OnDisable() override;
    // Whether the boss looks beatable now: its health per expected second below the ballistas' damage
    // per second plus ten taps.
    bool BossLooksBeatable() const;

private:
    engine::Routine HintRoutine();
};

// Shows the call-boss button during the ordinary enemies of a wave and the leave-fight button during
// its boss fight, both only after the main tutorial and while the castle stands.
class FightButtonsController : public engine::Component {
public:
    engine::Ref<engine::GameObject> CallBossButton;
    engine::Ref<engine::GameObject> LeaveFightButton;

    void Update() override;

private:
    engine::Ref<engine::GameObject> enemy_;
};

} // namespace orrivex::battle
