#include "engine/nrbf/Document.h"

#include <new>
#include <utility>

namespace orrivex::engine::nrbf {

const Object* Document::Find(int32_t id) const {
    const uint32_t at = byId_.Find(id);
    return at == IdTable::Missing ? nullptr : &At(at);
}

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

Document::Document(Document&& other) noexcept
    : root_(std::move(other.root_)), blocks_(std::move(other.blocks_)), count_(std::exchange(other.count_, 0)),
      byId_(std::move(other.byId_)) {
    other.blocks_.clear();
    other.byId_ = IdTable();
}

Document& Document::operator=(Document&& other) noexcept {
    if (this != &other) {
        Clear();
        root_ = std::move(other.root_);
        blocks_ = std::move(other.blocks_);
        count_ = std::exchange(other.count_, 0);
        byId_ = std::move(other.byId_);
        other.blocks_.clear();
        other.byId_ = IdTable();
    }
    return *this;
}

void Document::Clear() {
    for (size_t i = 0; i < count_; ++i) At(i).~Object();
    count_ = 0;
    blocks_.clear();
    byId_ = IdTable();
}

void Document::Add(int32_t id, Object::Body&& body) {
    if (count_ % BlockSize == 0)
        blocks_.push_back(std::unique_ptr<Block>(new Block)); // default-initialised: raw storage
    new (&At(count_)) Object{id, std::move(body)};
    byId_.Assign(id, uint32_t(count_));
    ++count_;
}

} // namespace orrivex::engine::nrbf
