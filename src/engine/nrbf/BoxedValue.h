// A value as the analytics client keeps it under a key of its user properties: the boxed primitives
// of the platform's object dictionaries, and enumeration values, which the stream carries as tiny
// class instances named after their enumeration.
#pragma once

#include "engine/nrbf/Decimal.h"
#include "engine/nrbf/Format.h"

#include <cstdint>
#include <string>
#include <variant>

namespace orrivex::engine::nrbf {

struct EnumValue {
    std::string typeName; // full name, e.g. "orrivex.ui.Kind"
    std::string library;  // full library name
    PrimitiveType underlying = PrimitiveType::Int32;
    int64_t value = 0; // an unsigned 64-bit value keeps its bit pattern
    bool operator==(const EnumValue&) const = default;
};

using BoxedValue = std::variant<std::string, bool, int32_t, int64_t, float, double, Decimal, EnumValue>;

// "String", "Int32", ... or "Enum", for messages.
const char* BoxedKindName(const BoxedValue& value);

} // namespace orrivex::engine::nrbf
