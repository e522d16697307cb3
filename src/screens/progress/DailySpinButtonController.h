// The badge on the main screen's spin button: a free or extra turn of the wheel is waiting.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace orrivex::screens {

class DailySpinButtonController : public engine::Component {
public:
    engine::Ref<engine::GameObject> FreeIndicator;

    void Update() override;
};

} // namespace orrivex::screens
