// One platform slot (instanceId 200 and above, on the wall at height 0) or merge slot (below 200, in
// the courtyard at height -9.2) of the balancing document, plus the run-time link to its scene object.
#pragma once

#include "core/data/SceneObjectRef.h"
#include "core/data/SlotIds.h"

namespace orrivex::core::data {

struct SlotData {
    static constexpr int FirstPlatformSlotId = data::FirstPlatformSlotId;

    float highlightPosX = 0; // local x and z of the "Highlight" and "Lock" markers
    float highlightPosY = 0;
    int instanceId = 0;
    int level = 0;  // player level at which the slot unlocks
    float posX = 0; // world x and z
    float posY = 0;
    float slotRot = 0;  // carried only
    float textPosX = 0; // local x and z of the level label of a ballista on this slot
    float textPosY = 0;
    SceneObjectRef model; // set when the battlefield builds the slot; not part of the document

    bool IsPlatformSlot() const { return instanceId >= FirstPlatformSlotId; }

    static constexpr auto JsonFields(); // the JSON members: core/data/RecordJson.h
};

} // namespace orrivex::core::data
