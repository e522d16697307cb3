// One ballista on the battlefield, or an unopened crate that will open into one. Scene objects keep
// the record they show, so the saved list holds shared records that outlive changes to the list.
#pragma once

#include "core/data/SceneObjectRef.h"
#include "core/data/SlotIds.h"

namespace orrivex::core::data::v2 {

struct WeaponInstance {
    bool isCrateOpened = false;
    int slotId = 0; // instanceId of the slot it occupies
    int typeId = 0;
    SceneObjectRef model; // the ballista's scene object; never saved

    bool IsOnPlatform() const { return slotId >= data::FirstPlatformSlotId; }

    static constexpr auto JsonFields(); // the JSON members: core/data/RecordJson.h
};

} // namespace orrivex::core::data::v2
