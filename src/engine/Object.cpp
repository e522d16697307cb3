/*
 * Gives an object its slot and generation as it is constructed and retires the pair as it is
 * destroyed, so old handles stop matching even after the slot is reused.
 */
#include "engine/Object.h"

namespace orrivex::engine {

Object::Object() { ObjectRegistry::Register(this, slot_, generation_); }
Object::~Object() { ObjectRegistry::Unregister(slot_); }

void ObjectRegistry::Register(Object* object, uint32_t& slot, uint32_t& generation) {
    auto& t = table_;
    // Fills slot 0 with an empty entry, so the first object gets slot 1.
    if (t.entries.empty()) t.entries.push_back(Entry{});
    if (t.free.empty()) {
        slot = uint32_t(t.entries.size());
        t.entries.push_back({object, 1});
    } else {
        slot = t.free.back();
        t.free.pop_back();
        t.entries[slot].object = object;
    }
    generation = t.entries[slot].generation;
    ++t.live;
}

void ObjectRegistry::Unregister(uint32_t slot) {
    auto& t = table_;
    auto& e = t.entries[slot];
    e.object = nullptr;
    ++e.generation;
    if (e.generation == 0) e.generation = 1; // 0 marks an empty handle
    t.free.push_back(slot);
    --t.live;
}

} // namespace orrivex::engine
