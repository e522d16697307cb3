/*
 * Converts between a vector of texts and the serialised form of a generic list. Reading parses the
 * stream into a document, checks the root's type and members, then moves the texts out. Writing
 * numbers the objects, writes the list's members and then the array, padded with nulls to the
 * length ListCapacity gives.
 */
#include "engine/nrbf/StringList.h"

#include "engine/nrbf/Reader.h"
#include "engine/nrbf/RecordWriter.h"
#include "engine/nrbf/SystemTypeNames.h"

#include <fmt/format.h>

namespace orrivex::engine::nrbf {

// Doubles from 4, so counts 1 to 4 give 4 and 5 gives 8. The 64-bit arithmetic lets a doubling
// pass INT32_MAX before it is clamped.
int32_t ListCapacity(size_t count) {
    if (count == 0) return 0;
    int64_t capacity = 4;
    while (capacity < int64_t(count)) capacity *= 2;
    return int32_t(std::min<int64_t>(capacity, INT32_MAX));
}

Result<std::vector<std::string>> ReadStringList(std::string_view bytes) {
    auto doc = Reader::Read(bytes);
    if (!doc) return Failure{doc.Error()};
    const ClassObject* list = doc->GetClass(doc->Root());
    if (!list || !list->Name().starts_with(SystemTypeNames::ListPrefix))
        return Failure{"the stream does not hold a list"};
    const Value* itemsValue = list->Member("_items");
    const Value* sizeValue = list->Member("_size");
    const auto* size = sizeValue ? std::get_if<int32_t>(sizeValue) : nullptr;
    const ArrayObject* items = itemsValue ? doc->GetArray(*itemsValue) : nullptr;
    if (!size || !items) return Failure{"the list has no items array and count"};
    // Slots past the count are spare capacity, so the array may be longer than the count but not
    // shorter.
    if (*size < 0 || size_t(*size) > items->items.size())
        return Failure{fmt::format("the list counts {} items but its array holds {}", *size, items->items.size())};
    std::vector<std::string> out;
    out.reserve(size_t(*size));
    // The texts are moved out of the document, which is dropped afterwards. An item that refers to a
    // text an earlier item took (the serialiser shares equal texts) copies it from there.
    IdTable taken;
    for (int32_t i = 0; i < *size; ++i) {
        const Value& item = items->items[size_t(i)];
        std::string* text = doc->MutableString(item);
        if (!text) return Failure{fmt::format("item {} of the list is not a text", i)};
        // Value has no text alternative, so an item that yielded a text is a Reference.
        const int32_t id = std::get<Reference>(item).id;
        if (const uint32_t earlier = taken.Find(id); earlier != IdTable::Missing) {
            out.push_back(out[earlier]);
        } else {
            // Items with ids 7, 9, 7 record positions 0 and 1, and the third copies out[0].
            taken.Insert(id, uint32_t(out.size()));
            out.push_back(std::move(*text));
        }
    }
    return out;
}

std::string WriteStringList(const std::vector<std::string>& items) {
    const RecordWriter::Member members[] = {
        {"_items", BinaryType::StringArray},
        {"_size", BinaryType::Primitive, PrimitiveType::Int32},
        {"_version", BinaryType::Primitive, PrimitiveType::Int32},
    };
    const auto count = int32_t(items.size());
    const int32_t capacity = ListCapacity(items.size());
    ObjectNumbering ids;
    const int32_t listId = ids.NewObject();
    const int32_t arrayId = ids.NewObject();
    RecordWriter w;
    w.Header(listId);
    w.SystemClass(listId, SystemTypeNames::StringList, members);
    // The values follow the order of the members above; the array's own record comes later.
    w.Reference(arrayId);
    w.Raw(count);
    w.Raw(count); // one change per added item
    w.ArraySingleString(arrayId, capacity);
    for (const std::string& item : items) w.Text(item, ids);
    // Five texts have capacity 8, so three nulls fill the array.
    w.Nulls(size_t(capacity - count));
    w.MessageEnd();
    return w.Take();
}

} // namespace orrivex::engine::nrbf
