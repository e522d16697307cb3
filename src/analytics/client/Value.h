// The values an event parameter or a user property can hold: texts, integers, floats, decimals and
// enumeration values travel in events. Null and truth values can be handed in too (and kept as user
// properties), but an event leaves them out rather than guess a representation.
#pragma once

#include "analytics/client/OrderedMap.h"
#include "engine/nrbf/BoxedValue.h"
#include "engine/nrbf/Decimal.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace orrivex::analytics {

// A decimal number as its invariant text ("12.50"): events only ever need its digits.
using Decimal = orrivex::engine::nrbf::Decimal;

// An enumeration value travels as the name its enumeration declares. The stored form (type, library,
// number) is what the user-properties file keeps; a value read back from the file only knows its
// number, which then stands in for the name.
struct EnumValue {
    std::string name;
    orrivex::engine::nrbf::EnumValue stored;
    bool operator==(const EnumValue&) const = default;
};

using Value = std::variant<std::monostate, std::string, int32_t, int64_t, float, double, Decimal, EnumValue, bool>;

using Parameters = OrderedMap<Value>;

// Parameters made where the event's text is made, from numbers the caller captures now: the caller
// fills `data` (bytes of its own layout), and `fill` later sets exactly `keys` in `out` from them, to
// values that are neither empty nor truth values. `out` holds what the last `fill` left in it.
struct LateParameters {
    using Fill = void (*)(const std::vector<unsigned char>& data, Parameters& out);
    Fill fill = nullptr;
    const std::vector<std::string>* keys = nullptr; // the same list each time, for the same fill
    std::vector<unsigned char> data;
};

// The full type name of a value, as messages about refused values name it.
std::string TypeName(const Value& value);

} // namespace orrivex::analytics
