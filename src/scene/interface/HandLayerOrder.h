// Keeps the pointing hand with the battlefield while a screen is open: the hand's layer draws over the
// screens only while none is open or the open one is the tutorial overlay (whose steps point with
// it); otherwise it sits under the dimming blocker like the rest of the battlefield.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace orrivex::scene {

class HandLayerOrder : public engine::Component {
public:
    engine::Ref<engine::GameObject> Blocker;
    engine::Ref<engine::GameObject> Screens;

    void LateUpdate() override;
};

} // namespace orrivex::scene
