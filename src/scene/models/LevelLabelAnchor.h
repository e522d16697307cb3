// Keeps a ballista's level number just over the ballista: the label's container is placed by the
// battle code (per slot, facing the camera); the number itself, a child of it, stands Height above the
// ballista's foot whatever the camera's angle, so it never reads as the label of the row above.
#pragma once

#include "engine/Component.h"

namespace orrivex::scene::models {

class LevelLabelAnchor : public engine::Component {
public:
    float Height = 2.0f; // above the ballista's root, in its own units

    void LateUpdate() override;
};

} // namespace orrivex::scene::models
