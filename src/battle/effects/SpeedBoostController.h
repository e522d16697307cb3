// The permanent double fire rate shown as a boost: after the main tutorial a small panel slides in from
// the left edge and shows "∞" as the time left. The panel's own boost button stays hidden.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Label.h"

namespace orrivex::core {
class GameDataController;
}

namespace orrivex::battle {

using core::GameDataController;

class SpeedBoostController : public engine::Component {
public:
    GameDataController* gd = nullptr;
    engine::Ref<engine::GameObject> SpeedBoostButton;
    engine::Ref<engine::GameObject> SpeedBoostDurationPanel;
    engine::Ref<engine::ui::Label> RemainingDurationText;

    void OnEnable() override;
    void Update() override;

private:
    engine::Routine SlideInRoutine(engine::GameObject& panel);
    bool sliding_ = false;
};

} // namespace orrivex::battle
