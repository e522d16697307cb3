// The shining level-up button: a light sweeps across it for 1 s after every pause of 1.5 s, starting
// over with the pause each time the button is shown.
#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/ui/Material.h"

#include <memory>

namespace orrivex::screens {

class LevelUpButtonController : public engine::Component {
public:
    static constexpr const char* ShineLocation = "_ShineLocation";

    std::shared_ptr<engine::ui::Material> ShineMaterial;
    engine::RoutineHandle shineRoutine;

    void Awake() override;
    void OnEnable() override;
    // The sweep's position on the button's own material (0 to 1).
    float ShineValue() const;

private:
    engine::Routine ShineRoutine();
    std::shared_ptr<engine::ui::Material> ownMaterial_;
};

} // namespace orrivex::screens
