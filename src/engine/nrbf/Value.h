// One decoded value of a stream: a primitive held inline, null, or a reference to an object of the
// document (a string, a class instance or an array). Boxed primitives stored in an object-typed slot
// are held inline too; only records with an object id become objects.
#pragma once

#include "engine/DateTime.h"
#include "engine/nrbf/Decimal.h"
#include "engine/nrbf/Format.h"

#include <cstdint>
#include <variant>

namespace orrivex::engine::nrbf {

struct Null {
    bool operator==(const Null&) const = default;
};

// The object id of a document object. A document only holds references that resolve.
struct Reference {
    int32_t id = 0;
    bool operator==(const Reference&) const = default;
};

// Char is a UTF-16 code unit, as .NET's char is.
using Value = std::variant<Null, bool, uint8_t, int8_t, char16_t, int16_t, uint16_t, int32_t, uint32_t, int64_t,
                           uint64_t, float, double, Decimal, DateTime, TimeSpan, Reference>;

// The primitive kind of an inline value; None for null and for references.
PrimitiveType PrimitiveTypeOf(const Value& value);

} // namespace orrivex::engine::nrbf
