/*
 * Stores decoded objects in arena blocks and finds them through a table from object id to
 * position. The arena is created on first use, and NewSlot, NewValues and NewLayout carve their
 * storage from it. The arena holds raw memory as far as this code is concerned, so Clear runs the
 * destructors itself, guided by count_ and by the linked lists of runs and layouts, before it
 * gives the memory back.
 */
#include "engine/nrbf/Document.h"

#include <algorithm>
#include <new>
#include <utility>

namespace orrivex::engine::nrbf {

static_assert(alignof(Object) <= Arena::Alignment && alignof(Value) <= Arena::Alignment);

const Object* Document::Find(int32_t id) const {
    const uint32_t at = byId_.Find(id);
    return at == IdTable::Missing ? nullptr : &At(at);
}

// The typed getters build on this, so they return nullptr for a value that is no reference, an
// unknown id and an object of another kind alike.
const Object* Document::Get(const Value& value) const {
    const auto* ref = std::get_if<Reference>(&value);
    return ref ? Find(ref->id) : nullptr;
}

const std::string* Document::GetString(const Value& value) const {
    const Object* object = Get(value);
    return object ? std::get_if<std::string>(&object->body) : nullptr;
}

const ClassObject* Document::GetClass(const Value& value) const {
    const Object* object = Get(value);
    return object ? std::get_if<ClassObject>(&object->body) : nullptr;
}

const ArrayObject* Document::GetArray(const Value& value) const {
    const Object* object = Get(value);
    return object ? std::get_if<ArrayObject>(&object->body) : nullptr;
}

std::string* Document::MutableString(const Value& value) {
    const auto* ref = std::get_if<Reference>(&value);
    const uint32_t at = ref ? byId_.Find(ref->id) : IdTable::Missing;
    return at == IdTable::Missing ? nullptr : std::get_if<std::string>(&At(at).body);
}

// Overwrites the members without releasing what they held, so the target must be empty. The other
// document is left empty and can be filled again.
void Document::Take(Document& other) noexcept {
    arena_ = std::exchange(other.arena_, nullptr);
    root_ = std::exchange(other.root_, Value{});
    blocks_ = std::exchange(other.blocks_, nullptr);
    blockCapacity_ = std::exchange(other.blockCapacity_, 0);
    blockCount_ = std::exchange(other.blockCount_, 0);
    count_ = std::exchange(other.count_, 0);
    byId_ = std::move(other.byId_);
    runs_ = std::exchange(other.runs_, nullptr);
    layouts_ = std::exchange(other.layouts_, nullptr);
}

Document::Document(Document&& other) noexcept { Take(other); }

Document& Document::operator=(Document&& other) noexcept {
    if (this != &other) {
        Clear();
        Take(other);
    }
    return *this;
}

void Document::Clear() {
    for (size_t i = 0; i < count_; ++i) At(i).~Object();
    // The values lie directly behind their run's header, and only the first `made` of them were
    // ever constructed.
    for (ValueRun* run = runs_; run; run = run->next) {
        auto* values = reinterpret_cast<Value*>(run + 1);
        for (size_t i = 0; i < run->made; ++i) values[i].~Value();
    }
    for (LayoutNode* node = layouts_; node; node = node->next) node->layout.~ClassLayout();
    // The table's storage is in the arena too, so it is dropped before the arena is destroyed.
    byId_ = IdTable();
    root_ = Value{};
    blocks_ = nullptr;
    blockCapacity_ = 0;
    blockCount_ = 0;
    count_ = 0;
    runs_ = nullptr;
    layouts_ = nullptr;
    Arena::Destroy(std::exchange(arena_, nullptr));
}

Arena& Document::Memory() {
    if (!arena_) {
        arena_ = Arena::Create();
        // The table is empty whenever there is no arena, so replacing it loses no ids.
        byId_ = IdTable(arena_);
    }
    return *arena_;
}

Object* Document::NewSlot(int32_t id) {
    Arena& arena = Memory();
    if (byId_.Find(id) != IdTable::Missing || id == 0) return nullptr;
    // Also true for an empty document (0 == 0), which gets its first block here.
    if (count_ == blockCount_ * BlockSize) {
        if (blockCount_ == blockCapacity_) {
            const size_t capacity = blockCapacity_ == 0 ? 16 : 2 * blockCapacity_;
            Block* grown = arena.Allocate<Block>(capacity);
            // Only the block pointers are copied; the objects stay put, so pointers to them remain
            // valid.
            std::copy(blocks_, blocks_ + blockCount_, grown);
            blocks_ = grown;
            blockCapacity_ = capacity;
        }
        blocks_[blockCount_].objects = arena.Allocate<Object>(BlockSize);
        ++blockCount_;
    }
    // The id maps to the index of the object about to be built. Add raises count_ after building
    // it, so Clear never destroys an unbuilt slot.
    byId_.Insert(id, uint32_t(count_));
    return &At(count_);
}

Document::ValueSink Document::NewValues(size_t count) {
    static_assert(sizeof(ValueRun) % alignof(Value) == 0);
    ValueSink sink;
    // This sink has no storage and reports size 0; nothing may be pushed into it.
    if (count == 0) return sink;
    // Keeps the size computed below from wrapping round to a small allocation.
    if (count > (SIZE_MAX - sizeof(ValueRun)) / sizeof(Value)) throw std::bad_alloc();
    auto* run = static_cast<ValueRun*>(Memory().Allocate(sizeof(ValueRun) + count * sizeof(Value)));
    run->next = runs_;
    run->made = 0;
    runs_ = run;
    sink.data_ = reinterpret_cast<Value*>(run + 1);
    sink.made_ = &run->made;
    return sink;
}

ClassLayout& Document::NewLayout() {
    auto* node = static_cast<LayoutNode*>(Memory().Allocate(sizeof(LayoutNode)));
    // Built before it is linked, so Clear only meets finished layouts.
    new (&node->layout) ClassLayout();
    node->next = layouts_;
    layouts_ = node;
    return node->layout;
}

} // namespace orrivex::engine::nrbf
