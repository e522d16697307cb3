// Appends the records of a binary object stream to a byte buffer, in the exact encodings the
// platform's serialiser uses. Callers decide the ids and the order of the objects, which is what
// makes their output match the serialiser's byte for byte.
#pragma once

#include "engine/nrbf/Format.h"
#include "engine/nrbf/ObjectNumbering.h"
#include "engine/nrbf/Value.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace orrivex::engine::nrbf {

class RecordWriter {
public:
    // A member declaration; typeName is used by SystemClass and Class, libraryId by Class.
    struct Member {
        std::string_view name;
        BinaryType type = BinaryType::Object;
        PrimitiveType primitive = PrimitiveType::None;
        std::string_view typeName = {};
        int32_t libraryId = 0;
    };

    void Header(int32_t rootId);
    void Library(int32_t id, std::string_view name);
    void SystemClass(int32_t id, std::string_view name, std::span<const Member> members);
    void Class(int32_t id, std::string_view name, std::span<const Member> members, int32_t libraryId);
    void ClassWithId(int32_t id, int32_t metadataId);
    void String(int32_t id, std::string_view text);
    // A text object numbered as the serialiser numbers it (a reference for a repeated empty text).
    void Text(std::string_view text, ObjectNumbering& ids);
    void Reference(int32_t id);
    // One null, or the shortest run record for n of them.
    void Nulls(size_t n);
    void ArraySingleString(int32_t id, int32_t length);
    void ArraySingleObject(int32_t id, int32_t length);
    // A zero-based one-dimensional array of a system class (structs are written inline after it).
    void BinaryArrayOfSystemClass(int32_t id, int32_t length, std::string_view elementType);
    // MemberPrimitiveTyped: a primitive in an object-typed slot.
    void Boxed(const Value& value);
    // A primitive member or element value without its kind.
    void Raw(const Value& value);
    void MessageEnd();

    void U8(uint8_t v) { bytes_.push_back(char(v)); }
    void I32(int32_t v);
    void LengthPrefixed(std::string_view text);

    const std::string& Bytes() const { return bytes_; }
    std::string Take() { return std::move(bytes_); }

private:
    void ClassInfo(int32_t id, std::string_view name, std::span<const Member> members);
    void MemberTypes(std::span<const Member> members);
    template <class T>
    void Fixed(T v);

    std::string bytes_;
};

} // namespace orrivex::engine::nrbf
