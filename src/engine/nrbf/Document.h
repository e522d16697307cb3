// A decoded stream: its root value and every object it holds, looked up by object id. Documents come
// from Reader::Read, which guarantees that every reference inside resolves.
#pragma once

#include "engine/nrbf/Objects.h"

#include <unordered_map>
#include <vector>

namespace orrivex::engine::nrbf {

class Document {
public:
    const Value& Root() const { return root_; }
    size_t ObjectCount() const { return objects_.size(); }

    const Object* Find(int32_t id) const;
    // The object a reference value names; nullptr for any other value.
    const Object* Get(const Value& value) const;
    const std::string* GetString(const Value& value) const;
    const ClassObject* GetClass(const Value& value) const;
    const ArrayObject* GetArray(const Value& value) const;

    // For the reader.
    void SetRoot(Value root) { root_ = std::move(root); }
    void Add(Object object);

private:
    Value root_;
    std::vector<Object> objects_;
    std::unordered_map<int32_t, size_t> byId_;
};

} // namespace orrivex::engine::nrbf
