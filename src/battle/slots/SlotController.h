// Marks a slot object: the slot's record of the balancing document, and whether a merge is running onto
// it (a second drop must wait until it is done).
#pragma once

#include "core/data/SlotData.h"
#include "engine/Component.h"

namespace orrivex::battle {

class SlotController : public engine::Component {
public:
    core::data::SlotData StaticSlotData;
    bool IsMerging = false;

    bool IsPlatform() const { return StaticSlotData.IsPlatformSlot(); }
};

} // namespace orrivex::battle
