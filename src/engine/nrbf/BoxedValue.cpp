/*
 * Turns the variant's index into a printable name, so the names must stand in the order of
 * BoxedValue's alternatives.
 */
#include "engine/nrbf/BoxedValue.h"

namespace orrivex::engine::nrbf {

const char* BoxedKindName(const BoxedValue& value) {
    static constexpr const char* names[] = {"String", "Boolean", "Int32",   "Int64",
                                            "Single", "Double",  "Decimal", "Enum"};
    // Catches a missing name, but not two swapped ones.
    static_assert(std::size(names) == std::variant_size_v<BoxedValue>);
    return names[value.index()];
}

} // namespace orrivex::engine::nrbf
