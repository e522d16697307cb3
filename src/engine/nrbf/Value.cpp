/*
 * Maps the alternative a Value currently holds to its primitive kind, by visiting it with a set of
 * lambdas merged into one callable.
 */
#include "engine/nrbf/Value.h"

namespace orrivex::engine::nrbf {

namespace {
// Inherits from each lambda and brings their call operators into one overload set, so that
// std::visit picks by argument type.
template <class... F>
struct Overload : F... {
    using F::operator()...;
};
// Lets the lambda types be deduced from the braces.
template <class... F>
Overload(F...) -> Overload<F...>;
} // namespace

// An exact match wins over a conversion, so char16_t gives Char and not UInt16, and int8_t gives
// SByte and not Int32.
PrimitiveType PrimitiveTypeOf(const Value& value) {
    return std::visit(Overload{
                          [](const Null&) { return PrimitiveType::None; },
                          [](const Reference&) { return PrimitiveType::None; },
                          [](bool) { return PrimitiveType::Boolean; },
                          [](uint8_t) { return PrimitiveType::Byte; },
                          [](int8_t) { return PrimitiveType::SByte; },
                          [](char16_t) { return PrimitiveType::Char; },
                          [](int16_t) { return PrimitiveType::Int16; },
                          [](uint16_t) { return PrimitiveType::UInt16; },
                          [](int32_t) { return PrimitiveType::Int32; },
                          [](uint32_t) { return PrimitiveType::UInt32; },
                          [](int64_t) { return PrimitiveType::Int64; },
                          [](uint64_t) { return PrimitiveType::UInt64; },
                          [](float) { return PrimitiveType::Single; },
                          [](double) { return PrimitiveType::Double; },
                          [](const Decimal&) { return PrimitiveType::Decimal; },
                          [](const DateTime&) { return PrimitiveType::DateTime; },
                          [](const TimeSpan&) { return PrimitiveType::TimeSpan; },
                      },
                      value);
}

} // namespace orrivex::engine::nrbf
