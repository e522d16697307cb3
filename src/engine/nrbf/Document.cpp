#include "engine/nrbf/Document.h"

namespace orrivex::engine::nrbf {

const Object* Document::Find(int32_t id) const {
    const auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : &objects_[it->second];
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

void Document::Add(Object object) {
    byId_[object.id] = objects_.size();
    objects_.push_back(std::move(object));
}

} // namespace orrivex::engine::nrbf
