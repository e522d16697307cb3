/*
 * Turns the alternative a Value currently holds into a type name through a single visitor.
 */
#include "analytics/client/Value.h"

namespace orrivex::analytics {
namespace {

// Each alternative keeps its own overload because implicit conversions could hide a missing one:
// without the bool overload, a truth value would promote and be named "System.Int32".
struct TypeNamer {
    std::string operator()(std::monostate) const { return "null"; }
    std::string operator()(const std::string&) const { return "System.String"; }
    std::string operator()(int32_t) const { return "System.Int32"; }
    std::string operator()(int64_t) const { return "System.Int64"; }
    std::string operator()(float) const { return "System.Single"; }
    std::string operator()(double) const { return "System.Double"; }
    std::string operator()(const Decimal&) const { return "System.Decimal"; }
    std::string operator()(const EnumValue& e) const { return e.stored.typeName; }
    std::string operator()(bool) const { return "System.Boolean"; }
};

} // namespace

std::string TypeName(const Value& value) { return std::visit(TypeNamer{}, value); }

} // namespace orrivex::analytics
