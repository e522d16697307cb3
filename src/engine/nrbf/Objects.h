// The objects of a decoded stream: strings, class instances and arrays, each under its object id.
// A class's layout (name, library, member names and declared types) is shared by every instance
// that reuses it, as the stream shares it, so a hostile stream cannot multiply its names. Objects,
// their values and the layouts live in the memory of their document and are valid while it is.
#pragma once

#include "engine/nrbf/Format.h"
#include "engine/nrbf/Value.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace orrivex::engine::nrbf {

// A read-only run of values or numbers held by a document, used like a vector.
template <class T>
class Run {
public:
    using value_type = T;
    using iterator = const T*;
    using const_iterator = const T*;

    Run() = default;
    Run(const T* data, size_t size) : data_(data), size_(size) {}

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const T* data() const { return data_; }
    const T& operator[](size_t i) const { return data_[i]; }
    const T& front() const { return data_[0]; }
    const T& back() const { return data_[size_ - 1]; }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + size_; }

    friend bool operator==(Run a, std::span<const T> b) { return std::equal(a.begin(), a.end(), b.begin(), b.end()); }

private:
    const T* data_ = nullptr;
    size_t size_ = 0;
};

// How a member or an array element is declared. typeName names the class for SystemClass and Class;
// library is the library name of a Class (empty for system classes).
struct TypeInfo {
    BinaryType type = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::None; // for Primitive and PrimitiveArray
    std::string typeName;
    std::string library;
};

struct ClassLayout {
    std::string name;
    std::string library; // empty for system classes
    std::vector<std::string> memberNames;
    std::vector<TypeInfo> memberTypes; // empty when the stream gave no member types
};

class ClassObject {
public:
    ClassObject(const ClassLayout* layout, Run<Value> values) : layout_(layout), values_(values) {}

    const std::string& Name() const { return layout_->name; }
    const std::string& Library() const { return layout_->library; }
    const ClassLayout& Layout() const { return *layout_; }
    size_t MemberCount() const { return values_.size(); }
    const std::string& MemberName(size_t i) const { return layout_->memberNames[i]; }
    const Value& MemberValue(size_t i) const { return values_[i]; }
    // The first member of that exact name, or nullptr.
    const Value* Member(std::string_view name) const;

private:
    const ClassLayout* layout_;
    Run<Value> values_;
};

struct ArrayObject {
    TypeInfo element;
    Run<int32_t> lengths;     // one per dimension
    Run<int32_t> lowerBounds; // one per dimension, zeros unless the stream gave others
    bool jagged = false;
    Run<Value> items; // row-major
};

struct Object {
    using Body = std::variant<std::string, ClassObject, ArrayObject>;
    int32_t id = 0;
    Body body;
};

} // namespace orrivex::engine::nrbf
