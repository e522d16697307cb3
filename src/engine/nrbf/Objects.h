// The objects of a decoded stream: strings, class instances and arrays, each under its object id.
// A class's layout (name, library, member names and declared types) is shared by every instance
// that reuses it, as the stream shares it, so a hostile stream cannot multiply its names.
#pragma once

#include "engine/nrbf/Format.h"
#include "engine/nrbf/Value.h"

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace orrivex::engine::nrbf {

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
    ClassObject(std::shared_ptr<const ClassLayout> layout, std::vector<Value> values)
        : layout_(std::move(layout)), values_(std::move(values)) {}

    const std::string& Name() const { return layout_->name; }
    const std::string& Library() const { return layout_->library; }
    const ClassLayout& Layout() const { return *layout_; }
    size_t MemberCount() const { return values_.size(); }
    const std::string& MemberName(size_t i) const { return layout_->memberNames[i]; }
    const Value& MemberValue(size_t i) const { return values_[i]; }
    // The first member of that exact name, or nullptr.
    const Value* Member(std::string_view name) const;

private:
    std::shared_ptr<const ClassLayout> layout_;
    std::vector<Value> values_;
};

struct ArrayObject {
    TypeInfo element;
    std::vector<int32_t> lengths;     // one per dimension
    std::vector<int32_t> lowerBounds; // one per dimension, zeros unless the stream gave others
    bool jagged = false;
    std::vector<Value> items; // row-major
};

struct Object {
    using Body = std::variant<std::string, ClassObject, ArrayObject>;
    int32_t id = 0;
    Body body;
};

} // namespace orrivex::engine::nrbf
