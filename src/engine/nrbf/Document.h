// A decoded stream: its root value and every object it holds, looked up by object id. Documents come
// from Reader::Read, which guarantees that every reference inside resolves.
#pragma once

#include "engine/nrbf/IdTable.h"
#include "engine/nrbf/Objects.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace orrivex::engine::nrbf {

class Document {
public:
    Document() = default;
    Document(Document&& other) noexcept;
    Document& operator=(Document&& other) noexcept;
    ~Document() { Clear(); }

    const Value& Root() const { return root_; }
    size_t ObjectCount() const { return count_; }

    const Object* Find(int32_t id) const;
    // The object a reference value names; nullptr for any other value.
    const Object* Get(const Value& value) const;
    const std::string* GetString(const Value& value) const;
    const ClassObject* GetClass(const Value& value) const;
    const ArrayObject* GetArray(const Value& value) const;

    // The string object a reference names, for a reader that keeps the texts and may move them out;
    // nullptr for any other value.
    std::string* MutableString(const Value& value);

    // For the reader.
    void SetRoot(Value root) { root_ = std::move(root); }
    void Add(Object object) { Add(object.id, std::move(object.body)); }
    void Add(int32_t id, Object::Body&& body);

private:
    // Objects live in blocks that never move, so a stream of many objects neither copies the earlier
    // ones as it grows nor asks for one huge block; an object is made in its place when it is added.
    static constexpr size_t BlockSize = 128;
    struct Block {
        alignas(Object) std::byte bytes[BlockSize * sizeof(Object)];
    };
    Object& At(size_t index) { return reinterpret_cast<Object*>(blocks_[index / BlockSize]->bytes)[index % BlockSize]; }
    const Object& At(size_t index) const {
        return reinterpret_cast<const Object*>(blocks_[index / BlockSize]->bytes)[index % BlockSize];
    }
    void Clear();

    Value root_;
    std::vector<std::unique_ptr<Block>> blocks_;
    size_t count_ = 0;
    IdTable byId_;
};

} // namespace orrivex::engine::nrbf
