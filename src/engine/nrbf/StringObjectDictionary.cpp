/*
 * Converts between an ordered list of text keys with boxed values and the serialised form of a
 * generic dictionary. Reading walks the document's pairs and passes each value through ToBoxed,
 * whose failure drops that entry alone, while a malformed pair or a repeated key fails the whole
 * read. Writing first merges repeated keys, then writes the dictionary, its comparer and the array
 * of pairs. Enumeration values are only referred to from the pairs and written after them, so ids
 * are drawn in one pass and used in a second.
 */
#include "engine/nrbf/StringObjectDictionary.h"

#include "engine/nrbf/Reader.h"
#include "engine/nrbf/RecordWriter.h"
#include "engine/nrbf/SystemTypeNames.h"

#include <fmt/format.h>

#include <unordered_map>

namespace orrivex::engine::nrbf {

namespace {
// The platform's table of hash sizes; past its end it searches for the next suitable prime.
constexpr int32_t Primes[] = {
    3,      7,       11,      17,      23,      29,      37,      47,      59,      71,      89,      107,
    131,    163,     197,     239,     293,     353,     431,     521,     631,     761,     919,     1103,
    1327,   1597,    1931,    2333,    2801,    3371,    4049,    4861,    5839,    7013,    8419,    10103,
    12143,  14591,   17519,   21023,   25229,   30293,   36353,   43627,   52361,   62851,   75431,   90523,
    108631, 130363,  156437,  187751,  225307,  270371,  324449,  389357,  467237,  560689,  672827,  807403,
    968897, 1162687, 1395263, 1674319, 2009191, 2411033, 2893249, 3471899, 4166287, 4999559, 5999471, 7199369};

// Trial division by odd numbers up to the square root. NextHashPrime asks only about numbers above
// the table's last entry, so values below 2 do not arrive here.
bool IsPrime(int64_t n) {
    if (n % 2 == 0) return n == 2;
    for (int64_t d = 3; d * d <= n; d += 2)
        if (n % d == 0) return false;
    return true;
}

// Takes the first table entry that is not below min, so 0 gives 3, 6 gives 7 and 14 gives 17. If
// the search past the table finds nothing below INT32_MAX, min itself comes back.
int64_t NextHashPrime(int64_t min) {
    for (int32_t p : Primes)
        if (p >= min) return p;
    // Setting the lowest bit starts the search at an odd number, and steps of two keep it on odd
    // ones.
    for (int64_t i = min | 1; i < INT32_MAX; i += 2)
        if (IsPrime(i) && (i - 1) % 101 != 0) return i;
    return min;
}

// The failure texts are noun phrases because ReadStringObjectDictionary puts them after "the value
// of ... is".
Result<BoxedValue> ToBoxed(const Document& doc, const Value& value) {
    if (const auto* s = doc.GetString(value)) return BoxedValue(*s);
    if (const auto* v = std::get_if<bool>(&value)) return BoxedValue(*v);
    if (const auto* v = std::get_if<int32_t>(&value)) return BoxedValue(*v);
    if (const auto* v = std::get_if<int64_t>(&value)) return BoxedValue(*v);
    if (const auto* v = std::get_if<float>(&value)) return BoxedValue(*v);
    if (const auto* v = std::get_if<double>(&value)) return BoxedValue(*v);
    if (const auto* v = std::get_if<Decimal>(&value)) return BoxedValue(*v);
    // An enumeration is recognised by its shape, a class whose single member is value__; the kind
    // of that member becomes the underlying type.
    if (const auto* c = doc.GetClass(value); c && c->MemberCount() == 1 && c->MemberName(0) == "value__") {
        const Value& raw = c->MemberValue(0);
        EnumValue e{c->Name(), c->Library(), PrimitiveTypeOf(raw), 0};
        const bool integral = std::visit(
            [&e](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // C++ counts bool and char16_t as integral, so they are excluded by name. A class
                // holding one of them falls through and is described as an instance.
                if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char16_t>) {
                    // A UInt64 above the Int64 range turns negative here, and EnumRaw's cast back
                    // restores the same bits: 2^64 - 1 is held as -1.
                    e.value = int64_t(v); // NOLINT(bugprone-signed-char-misuse): a stored SByte is signed
                    return true;
                }
                return false;
            },
            raw);
        if (integral) return BoxedValue(std::move(e));
    }
    // Null, classes and arrays are dealt with first because PrimitiveTypeOf gives None for null
    // and for references, which would not describe them.
    if (std::holds_alternative<Null>(value)) return Failure{"null"};
    if (const auto* c = doc.GetClass(value)) return Failure{fmt::format("an instance of {}", c->Name())};
    if (doc.GetArray(value)) return Failure{"an array"};
    const std::string_view kind = PrimitiveTypeName(PrimitiveTypeOf(value));
    const bool vowel = !kind.empty() && std::string_view("AEIOU").find(kind.front()) != std::string_view::npos;
    return Failure{fmt::format("{} {}", vowel ? "an" : "a", kind)};
}

// Enumerations are backed by an integral kind; anything else is written as the default Int32.
PrimitiveType EnumUnderlying(const EnumValue& e) {
    switch (e.underlying) {
    case PrimitiveType::SByte:
    case PrimitiveType::Byte:
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64: return e.underlying;
    default: return PrimitiveType::Int32;
    }
}

// The alternative returned carries the width of the stored number, so its type must agree with
// EnumUnderlying, which also declares value__ in the class record. Both default to Int32.
Value EnumRaw(const EnumValue& e) {
    switch (EnumUnderlying(e)) {
    case PrimitiveType::SByte: return int8_t(e.value);
    case PrimitiveType::Byte: return uint8_t(e.value);
    case PrimitiveType::Int16: return int16_t(e.value);
    case PrimitiveType::UInt16: return uint16_t(e.value);
    case PrimitiveType::UInt32: return uint32_t(e.value);
    case PrimitiveType::Int64: return e.value;
    case PrimitiveType::UInt64: return uint64_t(e.value);
    default: return int32_t(e.value);
    }
}
} // namespace

// Replays the growth, since each size depends on the one before: up to 3 entries give 3, the
// fourth gives 7 (from 6) and the eighth gives 17 (from 14). Going straight from the count would
// give 11 for eight entries. No entries give 0.
int32_t DictionaryHashSize(size_t count) {
    int64_t size = 0;
    for (size_t inserted = 0; inserted < count; ++inserted) {
        if (size == 0) size = NextHashPrime(0);
        else if (int64_t(inserted) == size) size = NextHashPrime(2 * size);
    }
    return int32_t(size);
}

Result<StringObjectEntries> ReadStringObjectDictionary(std::string_view bytes, std::vector<std::string>* leftOut) {
    auto doc = Reader::Read(bytes);
    if (!doc) return Failure{doc.Error()};
    const ClassObject* dict = doc->GetClass(doc->Root());
    if (!dict || !dict->Name().starts_with(SystemTypeNames::DictionaryPrefix))
        return Failure{"the stream does not hold a dictionary"};
    StringObjectEntries entries;
    const Value* pairsValue = dict->Member("KeyValuePairs");
    // A dictionary that never held an entry has no pairs member at all.
    if (!pairsValue || std::holds_alternative<Null>(*pairsValue)) return entries;
    const ArrayObject* pairs = doc->GetArray(*pairsValue);
    if (!pairs) return Failure{"the dictionary's pairs are not an array"};
    std::unordered_map<std::string, size_t> seen;
    for (size_t i = 0; i < pairs->items.size(); ++i) {
        const ClassObject* pair = doc->GetClass(pairs->items[i]);
        const Value* key = pair ? pair->Member("key") : nullptr;
        const Value* value = pair ? pair->Member("value") : nullptr;
        if (!key || !value) return Failure{fmt::format("pair {} of the dictionary is not a key and a value", i)};
        const std::string* text = doc->GetString(*key);
        if (!text) return Failure{fmt::format("the key of pair {} is not a text", i)};
        // Keys are recorded before their values are converted, so a repeat is found even when the
        // first entry's value was left out.
        if (!seen.emplace(*text, i).second)
            return Failure{fmt::format("the key \"{}\" is in the dictionary twice", *text)};
        auto boxed = ToBoxed(*doc, *value);
        if (!boxed) {
            if (leftOut) leftOut->push_back(fmt::format("the value of \"{}\" is {}", *text, boxed.Error()));
            continue;
        }
        entries.emplace_back(*text, std::move(*boxed));
    }
    return entries;
}

std::string WriteStringObjectDictionary(const StringObjectEntries& given) {
    // Assigning an existing key replaces its value in place.
    StringObjectEntries entries;
    // The views point into the caller's texts, which stay put, and not into entries, whose texts
    // move when the vector grows.
    std::unordered_map<std::string_view, size_t> positions;
    for (const auto& [key, value] : given) {
        // The size is the position the new entry will take. Given a=1, b=2, a=3, the third finds
        // position 0 and the result is a=3, b=2.
        const auto [it, fresh] = positions.emplace(key, entries.size());
        if (fresh) entries.emplace_back(key, value);
        else entries[it->second].second = value;
    }

    namespace N = SystemTypeNames;
    const std::string pairArray = N::StringObjectPair + "[]";
    const RecordWriter::Member dictMembers[] = {
        {"Version", BinaryType::Primitive, PrimitiveType::Int32},
        {"Comparer", BinaryType::SystemClass, PrimitiveType::None, N::StringComparer},
        {"HashSize", BinaryType::Primitive, PrimitiveType::Int32},
        {"KeyValuePairs", BinaryType::SystemClass, PrimitiveType::None, pairArray},
    };
    const RecordWriter::Member pairMembers[] = {{"key", BinaryType::String}, {"value", BinaryType::Object}};
    const auto count = int32_t(entries.size());
    ObjectNumbering ids;
    const int32_t dictId = ids.NewObject();
    const int32_t comparerId = ids.NewObject();
    // An empty dictionary has no pairs array, so no id is drawn for it. The member span, the
    // reference and the array record below depend on the same test and must agree with it.
    const int32_t pairsId = count > 0 ? ids.NewObject() : 0;
    RecordWriter w;
    w.Header(dictId);
    w.SystemClass(dictId, N::StringObjectDictionary, std::span(dictMembers, count > 0 ? 4 : 3));
    // From here the values follow the order of dictMembers, and the referenced comparer and array
    // come as records of their own afterwards.
    w.Raw(count); // one change per inserted entry
    w.Reference(comparerId);
    w.Raw(DictionaryHashSize(entries.size()));
    if (count > 0) w.Reference(pairsId);
    w.SystemClass(comparerId, N::StringComparer, {});
    if (count > 0) w.BinaryArrayOfSystemClass(pairsId, count, N::StringObjectPair);

    // Enumeration values are boxed objects: the pairs refer to them and they follow the array.
    struct Pending {
        int32_t id;
        // Points into entries, which must not change until the enumeration records are written.
        const EnumValue* value;
    };
    std::vector<Pending> enums;
    std::unordered_map<std::string, int32_t> libraries;
    // Zero means that no pair has been written yet. The first pair spells out the layout, and
    // later ones name its id instead.
    int32_t firstPairId = 0;
    for (const auto& [key, value] : entries) {
        const int32_t pairId = ids.Struct();
        const auto* e = std::get_if<EnumValue>(&value);
        // The library record goes out before the pair begins, because once the pair's record is
        // started its key and value must follow directly. Each library is written once.
        if (e && !libraries.contains(e->library)) {
            const int32_t libraryId = ids.NewObject();
            libraries.emplace(e->library, libraryId);
            w.Library(libraryId, e->library);
        }
        if (firstPairId == 0) {
            firstPairId = pairId;
            w.SystemClass(pairId, N::StringObjectPair, pairMembers);
        } else {
            w.ClassWithId(pairId, firstPairId);
        }
        w.Text(key, ids);
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::string>) {
                    w.Text(v, ids);
                } else if constexpr (std::is_same_v<T, EnumValue>) {
                    // The id is drawn now, in the order of the references, though the record that
                    // bears it is written after the last pair.
                    enums.push_back({ids.NewObject(), &v});
                    w.Reference(enums.back().id);
                } else {
                    w.Boxed(Value(v));
                }
            },
            value);
    }
    // Maps a type name and library to the first value written with them, whose id stands for the
    // layout in later records.
    std::unordered_map<std::string, int32_t> enumLayouts;
    for (const Pending& p : enums) {
        const auto [it, fresh] = enumLayouts.emplace(p.value->typeName + "," + p.value->library, p.id);
        if (fresh) {
            const RecordWriter::Member member[] = {{"value__", BinaryType::Primitive, EnumUnderlying(*p.value)}};
            // The lookup cannot fail, as the loop over the pairs entered the library of every
            // enumeration value.
            w.Class(p.id, p.value->typeName, member, libraries.at(p.value->library));
        } else {
            w.ClassWithId(p.id, it->second);
        }
        w.Raw(EnumRaw(*p.value));
    }
    w.MessageEnd();
    return w.Take();
}

} // namespace orrivex::engine::nrbf
