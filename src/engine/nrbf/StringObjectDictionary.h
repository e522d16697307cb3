// The user-properties file of the analytics client: a generic dictionary from text to boxed values,
// in the form the platform's serialiser gives it (version, comparer, hash size and the key/value
// pairs). Reading accepts any comparer and any library spelling; writing reproduces what the
// serialiser writes for a dictionary filled by inserting the entries in order.
#pragma once

#include "engine/nrbf/BoxedValue.h"
#include "engine/nrbf/Result.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orrivex::engine::nrbf {

using StringObjectEntries = std::vector<std::pair<std::string, BoxedValue>>;

// The entries in the dictionary's enumeration order. An entry whose value is null or of a kind a
// BoxedValue cannot hold (a char, a date-time, a short, ...) is left out and, when `leftOut` is
// given, described there ("the value of \"k\" is null"): the platform reads such a dictionary, and
// the rest of its entries are still good.
Result<StringObjectEntries> ReadStringObjectDictionary(std::string_view bytes,
                                                       std::vector<std::string>* leftOut = nullptr);

// A key given twice keeps its first position and takes the later value, as assigning into the
// dictionary would.
std::string WriteStringObjectDictionary(const StringObjectEntries& entries);

// The bucket count the platform's dictionary has after `count` insertions into a fresh one.
int32_t DictionaryHashSize(size_t count);

} // namespace orrivex::engine::nrbf
