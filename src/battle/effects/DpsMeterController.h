// The damage meter on the main screen: once a second it shows the ballistas' damage per second plus the
// damage the player's own bolts dealt in the last second.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Label.h"

namespace orrivex::core {
class GameDataController;
}

namespace orrivex::battle {

using core::GameDataController;

class DpsMeterController : public engine::Component {
public:
    static inline DpsMeterController* Instance = nullptr;
    static constexpr float Interval = 1.0f;

    DpsMeterController() { Instance = this; }
    ~DpsMeterController() override {
        if (Instance == this) Instance = nullptr;
    }

    double accumDps = 0.0;
    float timeLeft = Interval;
    engine::Ref<engine::ui::Label> DpsMeterText;
    GameDataController* gd = nullptr;

    void AddDamage(double damage) { accumDps += damage; }
    void Start() override;
    void Update() override;
};

} // namespace orrivex::battle
