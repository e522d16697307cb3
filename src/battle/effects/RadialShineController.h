// Turns the two layers of a radial shine in opposite directions, 30 degrees a second each.
#pragma once

#include "engine/Component.h"

namespace orrivex::battle {

class RadialShineController : public engine::Component {
public:
    void Update() override;
};

} // namespace orrivex::battle
