/*
 * Turns the loosely typed values of a decoded object stream into checked integers, reals,
 * date-times and lists for the templates in the header. Lookups find a member, the Read functions
 * convert its value, and a mismatch goes through Fail, which joins the current path, the
 * requirement and a description of what was found. The path is a shared stack, so Enter and Leave
 * must stay paired and Fail must run before the matching Leave. The error text doubles as the
 * failed state, and lookups and loops test it to stop early.
 */
#include "core/data/legacy/OldRecordReader.h"

#include <fmt/format.h>

namespace orrivex::core::data::legacy {
namespace nrbf = engine::nrbf;

namespace {
// The one member the serialiser gives a boxed enumeration.
constexpr std::string_view EnumValueMember = "value__";
} // namespace

const nrbf::Value* OldRecordReader::Member(const nrbf::ClassObject& object, std::string_view name) {
    if (const nrbf::Value* value = object.Member(name)) return value;
    return object.Member(fmt::format("<{}>k__BackingField", name));
}

// A nullptr alone doesn't tell absence from failure, so callers that care ask Failed() afterwards.
// The name is on the path only while the failure is recorded; callers enter it themselves before
// reading the object.
const nrbf::ClassObject* OldRecordReader::RecordMember(const nrbf::ClassObject& owner, std::string_view name) {
    if (Failed()) return nullptr;
    const nrbf::Value* value = Member(owner, name);
    if (!value || std::holds_alternative<nrbf::Null>(*value)) return nullptr;
    const nrbf::ClassObject* object = document_.GetClass(*value);
    if (!object) {
        Enter(name);
        Fail("an object", *value);
        Leave();
    }
    return object;
}

std::vector<nrbf::Value> OldRecordReader::DictionaryValues(const nrbf::ClassObject& owner, std::string_view name) {
    std::vector<nrbf::Value> values;
    const nrbf::ClassObject* dictionary = RecordMember(owner, name);
    if (!dictionary) return values;
    Enter(name);
    // A dictionary that never held an entry is written without its pairs.
    const nrbf::Value* pairsValue = dictionary->Member("KeyValuePairs");
    if (pairsValue && !std::holds_alternative<nrbf::Null>(*pairsValue)) {
        const nrbf::ArrayObject* pairs = document_.GetArray(*pairsValue);
        if (!pairs) {
            Enter("KeyValuePairs");
            Fail("an array of key and value pairs", *pairsValue);
            Leave();
        }
        // Errors name the pair by position directly under the dictionary, as "WeaponsDict[2]",
        // without the KeyValuePairs level. A pair whose value is null still counts and is passed
        // on, so the indices the caller reports match the stream.
        for (size_t i = 0; pairs && i < pairs->items.size() && !Failed(); ++i) {
            const nrbf::ClassObject* pair = document_.GetClass(pairs->items[i]);
            const nrbf::Value* value = pair ? pair->Member("value") : nullptr;
            if (!value) {
                EnterIndex(i);
                Fail("a key and value pair", pairs->items[i]);
                Leave();
                break;
            }
            values.push_back(*value);
        }
    }
    Leave();
    // A failed read returns no values, so a caller can't take the pairs before the bad one for the
    // whole dictionary.
    if (Failed()) values.clear();
    return values;
}

void OldRecordReader::Enter(std::string_view member) { path_.emplace_back(member); }

void OldRecordReader::EnterIndex(size_t index) { path_.push_back(fmt::format("[{}]", index)); }

void OldRecordReader::Leave() {
    if (!path_.empty()) path_.pop_back();
}

std::string OldRecordReader::Path() const {
    std::string path;
    for (const auto& segment : path_) {
        // Indices attach without a dot: "WeaponsDict", "[2]" and "slotId" give
        // "WeaponsDict[2].slotId". Segments must not be empty, because front() reads their first
        // character.
        if (!path.empty() && segment.front() != '[') path += '.';
        path += segment;
    }
    return path.empty() ? std::string("the root object") : path;
}

void OldRecordReader::Fail(std::string_view requirement, const nrbf::Value& found) {
    FailText(fmt::format("{} must be {}, not {}", Path(), requirement, Describe(found)));
}

void OldRecordReader::FailText(std::string text) {
    // The text must not be empty, or Failed() would stay false.
    if (!Failed()) error_ = std::move(text);
}

void OldRecordReader::Warn(std::string text) {
    if (warnings_.size() < MaxWarnings) warnings_.push_back(std::move(text));
    else ++moreWarnings_;
}

std::string OldRecordReader::Describe(const nrbf::Value& value) const {
    if (std::holds_alternative<nrbf::Null>(value)) return "null";
    if (document_.GetString(value)) return "a String";
    if (const nrbf::ClassObject* object = document_.GetClass(value)) return "an instance of " + object->Name();
    if (document_.GetArray(value)) return "an array";
    const std::string_view kind = nrbf::PrimitiveTypeName(nrbf::PrimitiveTypeOf(value));
    const bool vowel = !kind.empty() && std::string_view("AEIOU").find(kind.front()) != std::string_view::npos;
    return fmt::format("{} {}", vowel ? "an" : "a", kind);
}

// Unwraps a boxed enumeration only when its sole member is the expected one; any other object ends
// as "an integer" failure. Messages describe the outer value, and `out` is untouched on failure.
bool OldRecordReader::ReadInteger(const nrbf::Value& value, int64_t& out) {
    const nrbf::Value* raw = &value;
    if (const nrbf::ClassObject* boxed = document_.GetClass(value);
        boxed && boxed->MemberCount() == 1 && boxed->MemberName(0) == EnumValueMember)
        raw = &boxed->MemberValue(0);
    enum { Integer, TooLarge, Other };
    const int kind = std::visit(
        [&out](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // bool and char16_t are integral types in C++, so they are excluded by name.
            if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char16_t>) {
                if constexpr (std::is_same_v<T, uint64_t>) {
                    // Without this check 2^63 would become a negative number in the cast.
                    if (v > uint64_t(std::numeric_limits<int64_t>::max())) return int(TooLarge);
                }
                out = int64_t(v); // NOLINT(bugprone-signed-char-misuse): a stored SByte is signed
                return int(Integer);
            }
            return int(Other);
        },
        *raw);
    if (kind == TooLarge) Fail("an integer within the signed 64-bit range", value);
    if (kind == Other) Fail("an integer", value);
    return kind == Integer;
}

// Integers are accepted too, though beyond 2^53 they may be rounded. NaN and infinities pass here;
// ReadValue handles them.
bool OldRecordReader::ReadReal(const nrbf::Value& value, double& out) {
    const bool ok = std::visit(
        [&out](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char16_t>) {
                out = double(v);
                return true;
            }
            return false;
        },
        value);
    if (!ok) Fail("a number", value);
    return ok;
}

bool OldRecordReader::ReadDateTime(const nrbf::Value& value, engine::DateTime& out) {
    if (const auto* when = std::get_if<engine::DateTime>(&value)) {
        out = *when;
        return true;
    }
    Fail("a date-time", value);
    return false;
}

} // namespace orrivex::core::data::legacy
