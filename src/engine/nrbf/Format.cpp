/*
 * Maps primitive kinds to fixed names, returned as views of string literals that stay valid for
 * the whole run. The switch has no default, so a compiler that warns about unhandled enumerators
 * can report a kind added without a name.
 */
#include "engine/nrbf/Format.h"

namespace orrivex::engine::nrbf {

std::string_view PrimitiveTypeName(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Boolean: return "Boolean";
    case PrimitiveType::Byte: return "Byte";
    case PrimitiveType::Char: return "Char";
    case PrimitiveType::Decimal: return "Decimal";
    case PrimitiveType::Double: return "Double";
    case PrimitiveType::Int16: return "Int16";
    case PrimitiveType::Int32: return "Int32";
    case PrimitiveType::Int64: return "Int64";
    case PrimitiveType::SByte: return "SByte";
    case PrimitiveType::Single: return "Single";
    case PrimitiveType::TimeSpan: return "TimeSpan";
    case PrimitiveType::DateTime: return "DateTime";
    case PrimitiveType::UInt16: return "UInt16";
    case PrimitiveType::UInt32: return "UInt32";
    case PrimitiveType::UInt64: return "UInt64";
    case PrimitiveType::Null: return "Null";
    case PrimitiveType::String: return "String";
    // None ends up at "?", as does a number that matches no enumerator, such as 4.
    case PrimitiveType::None: break;
    }
    return "?";
}

} // namespace orrivex::engine::nrbf
