// The event-log file of the analytics client: a generic list of texts, in the form the platform's
// serialiser gives it (the backing array, the count and the change counter). Writing reproduces
// what the serialiser writes for a list filled by adding the texts one by one.
#pragma once

#include "engine/nrbf/Result.h"

#include <string>
#include <string_view>
#include <vector>

namespace orrivex::engine::nrbf {

Result<std::vector<std::string>> ReadStringList(std::string_view bytes);
std::string WriteStringList(const std::vector<std::string>& items);

// The length of the platform list's backing array after adding `count` items to a fresh list.
int32_t ListCapacity(size_t count);

} // namespace orrivex::engine::nrbf
