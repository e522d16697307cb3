/*
 * Looks up records of the balancing document by id with a linear search, giving null when nothing
 * matches. The slot getters share one template for both lists and both kinds of constness.
 */
#include "core/data/StaticData.h"

#include <algorithm>

namespace orrivex::core::data {
namespace {

template <class Slots>
auto FindSlot(Slots& slots, int instanceId) -> decltype(slots.data()) {
    // The pointer leads into the vector itself, so writes through it reach the document, and
    // adding or removing entries can invalidate it.
    auto found =
        std::find_if(slots.begin(), slots.end(), [&](const SlotData& s) { return s.instanceId == instanceId; });
    return found == slots.end() ? nullptr : &*found;
}

} // namespace

const WeaponData* StaticData::GetWeaponDataByTypeId(int typeId) const {
    auto found = std::find_if(weapons.begin(), weapons.end(), [&](const WeaponData& w) { return w.typeId == typeId; });
    return found == weapons.end() ? nullptr : &*found;
}

SlotData* StaticData::GetMergeSlotDataById(int instanceId) { return FindSlot(mergeSlots, instanceId); }
SlotData* StaticData::GetPlatformSlotDataById(int instanceId) { return FindSlot(platformSlots, instanceId); }
const SlotData* StaticData::GetMergeSlotDataById(int instanceId) const { return FindSlot(mergeSlots, instanceId); }
const SlotData* StaticData::GetPlatformSlotDataById(int instanceId) const {
    return FindSlot(platformSlots, instanceId);
}

} // namespace orrivex::core::data
