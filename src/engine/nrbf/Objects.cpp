/*
 * Finds a member's value by scanning the shared layout's names, whose indices match the values'.
 */
#include "engine/nrbf/Objects.h"

namespace orrivex::engine::nrbf {

const Value* ClassObject::Member(std::string_view name) const {
    for (size_t i = 0; i < values_.size(); ++i)
        if (layout_->memberNames[i] == name) return &values_[i];
    return nullptr;
}

} // namespace orrivex::engine::nrbf
