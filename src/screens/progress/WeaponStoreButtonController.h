// The badge on the main screen's store button that says the free ballista can be taken now.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace orrivex::core {
class GameDataController;
}

namespace orrivex::screens {

using core::GameDataController;

class WeaponStoreButtonController : public engine::Component {
public:
    engine::Ref<engine::GameObject> freeImage; // the child "FreeBg"
    GameDataController* gd = nullptr;

    void Awake() override;
    void Update() override;
};

} // namespace orrivex::screens
