// Advertisements are never played, so an offer that would ask for one shows its claim button in place
// of the watch button whenever it is shown.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace orrivex::services {

class WatchAdButtonController : public engine::Component {
public:
    engine::Ref<engine::GameObject> WatchAdButton;
    engine::Ref<engine::GameObject> ClaimButton;

    void OnEnable() override;
};

} // namespace orrivex::services
