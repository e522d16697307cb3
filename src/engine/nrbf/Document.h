// A decoded stream: its root value and every object it holds, looked up by object id. Documents come
// from Reader::Read, which guarantees that every reference inside resolves. A document's objects,
// values, layouts and id table live in its arena; they are valid while the document is.
#pragma once

#include "engine/nrbf/Arena.h"
#include "engine/nrbf/IdTable.h"
#include "engine/nrbf/Objects.h"

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace orrivex::engine::nrbf {

class Document {
public:
    Document() = default;
    Document(Document&& other) noexcept;
    Document& operator=(Document&& other) noexcept;
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;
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

private:
    friend class Reader;

    // Values are made one by one into a run the document has set aside; the document destroys
    // those made so far, also when reading stopped half way.
    class ValueSink {
    public:
        Value* Data() const { return data_; }
        size_t Size() const { return made_ ? *made_ : 0; }
        void Push(Value value) { new (data_ + (*made_)++) Value(std::move(value)); }
        void PushNulls(size_t n) {
            for (size_t i = 0; i < n; ++i) new (data_ + (*made_)++) Value(Null{});
        }

    private:
        friend class Document;
        Value* data_ = nullptr;
        size_t* made_ = nullptr;
    };

    // For the reader.
    Arena& Memory();
    void SetRoot(Value root) { root_ = std::move(root); }
    // Makes the object in place; false (and nothing made) when the id is there already.
    template <class T>
    bool Add(int32_t id, T&& body) {
        Object* slot = NewSlot(id);
        if (!slot) return false;
        new (slot) Object{id, Object::Body(std::in_place_type<std::decay_t<T>>, std::forward<T>(body))};
        ++count_;
        return true;
    }
    // Room for the next object, its id taken; nullptr when the id is there already or is 0.
    Object* NewSlot(int32_t id);
    ValueSink NewValues(size_t count);
    ClassLayout& NewLayout();
    IdTable& Ids() { return byId_; }

    // Objects live in blocks that never move, so a stream of many objects neither copies the earlier
    // ones as it grows nor asks for one huge block; an object is made in its place when it is added.
    static constexpr size_t BlockSize = sizeof(Object) >= 256 ? 32 : 8192 / sizeof(Object);
    struct Block {
        Object* objects;
    };
    Object& At(size_t index) { return blocks_[index / BlockSize].objects[index % BlockSize]; }
    const Object& At(size_t index) const { return blocks_[index / BlockSize].objects[index % BlockSize]; }
    void Clear();
    void Take(Document& other) noexcept;

    struct ValueRun {
        ValueRun* next;
        size_t made;
    };
    struct LayoutNode {
        LayoutNode* next;
        ClassLayout layout;
    };

    Arena* arena_ = nullptr;
    Value root_;
    Block* blocks_ = nullptr;
    size_t blockCapacity_ = 0;
    size_t blockCount_ = 0;
    size_t count_ = 0;
    IdTable byId_;
    ValueRun* runs_ = nullptr;
    LayoutNode* layouts_ = nullptr;
};

} // namespace orrivex::engine::nrbf
