#include "engine/Object.h"

namespace orrivex::engine {
namespace {

struct Entry {
    Object* object = nullptr;
    uint32_t generation = 0;
};

struct Table {
    std::vector<Entry> entries{Entry{}}; // slot 0 is never used
    std::vector<uint32_t> free;
    uint32_t live = 0;
};

Table& GetTable() {
    static Table table;
    return table;
}

} // namespace

Object::Object() { ObjectRegistry::Register(this, slot_, generation_); }
Object::~Object() { ObjectRegistry::Unregister(slot_); }

void ObjectRegistry::Register(Object* object, uint32_t& slot, uint32_t& generation) {
    auto& t = GetTable();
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
    auto& t = GetTable();
    auto& e = t.entries[slot];
    e.object = nullptr;
    ++e.generation;
    if (e.generation == 0) e.generation = 1; // 0 marks an empty handle
    t.free.push_back(slot);
    --t.live;
}

Object* ObjectRegistry::Resolve(uint32_t slot, uint32_t generation) {
    auto& t = GetTable();
    if (slot >= t.entries.size()) return nullptr;
    auto& e = t.entries[slot];
    return e.generation == generation ? e.object : nullptr;
}

uint32_t ObjectRegistry::LiveCount() { return GetTable().live; }

} // namespace orrivex::engine
