// The binary object stream reader on arbitrary bytes: it must give a document or a failure that
// says why, and every reference of a document must resolve, as the reader promises its users.
#include "FuzzSupport.h"
#include "engine/nrbf/Reader.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <unordered_set>
#include <variant>
#include <vector>

using namespace orrivex::engine::nrbf;

namespace {

// Visits every object reachable from the root (the graph may hold cycles).
void Walk(const Document& document) {
    std::vector<const Value*> pending = {&document.Root()};
    std::unordered_set<int32_t> seen;
    while (!pending.empty()) {
        const Value* value = pending.back();
        pending.pop_back();
        const auto* ref = std::get_if<Reference>(value);
        if (!ref || !seen.insert(ref->id).second) continue;
        const Object* object = document.Find(ref->id);
        if (!object) std::abort();
        if (const auto* instance = std::get_if<ClassObject>(&object->body)) {
            if (instance->MemberCount() != instance->Layout().memberNames.size()) std::abort();
            for (size_t i = 0; i < instance->MemberCount(); ++i) pending.push_back(&instance->MemberValue(i));
        } else if (const auto* array = std::get_if<ArrayObject>(&object->body)) {
            size_t cells = 1;
            for (int32_t length : array->lengths) cells *= size_t(length);
            if (!array->jagged && cells != array->items.size()) std::abort();
            for (const Value& item : array->items) pending.push_back(&item);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    orrivex::fuzz::Quiet();
    auto document = Reader::Read(orrivex::fuzz::Text(data, size));
    if (!document) {
        if (document.Error().empty()) std::abort();
        return 0;
    }
    Walk(*document);
    return 0;
}
