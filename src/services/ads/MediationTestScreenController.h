// The game's window for a mediation test tool that has none of its own (the desktop's): one row per
// line the tool lists, filled each time the window opens. Closing the window closes the tool.
#pragma once

#include "engine/Object.h"
#include "engine/Scene.h"
#include "screens/base/BaseScreenController.h"

namespace orrivex::services {

class MediationTestScreenController : public screens::BaseScreenController {
public:
    engine::Ref<engine::GameObject> Container;
    // One row with two labels: the first shows the label, the second the value.
    engine::Template rowTemplate;

    void OnEnable() override;
    void HideScreen() override;

    void UpdateWithListing();
};

} // namespace orrivex::services
