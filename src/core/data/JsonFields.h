// JSON for the game's records. A record names its members once, in a static JsonFields() list of
// (name, pointer to member) pairs; the reader and the writer both walk that list, so a member's name
// lives in exactly one place and the written order is the list order (the saved game's layout depends
// on it). Reading keeps the record's value for absent or null members and ignores members the list
// does not name; a member of the wrong type stops the read with its path in the document, e.g.
// "data.json: weapons[3].level must be an integer". The game's records declare their list in their
// own header and define it in RecordJson.h, so that only the readers and writers see this library.
#pragma once

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace orrivex::core::data {

using Json = nlohmann::ordered_json;

template <class Record, class Member>
struct JsonField {
    const char* name;
    Member Record::*member;
};

template <class Record, class Member>
constexpr JsonField<Record, Member> Field(const char* name, Member Record::*member) {
    return {name, member};
}

template <class T>
concept JsonRecord = requires {
    T::JsonFields();
};

// Where the reader stands in a document, so that a problem can be reported with its path.
class JsonReadContext {
public:
    explicit JsonReadContext(std::string documentName);

    void EnterMember(std::string_view name);
    void EnterIndex(std::size_t index);
    void Leave();

    // Keeps the first problem only: what follows it is usually a consequence.
    // The message reads "<document>: <path> must be <requirement>".
    void Fail(std::string_view requirement);
    // A problem that is not about one member's type ("<document>: <text>").
    void FailDocument(std::string_view text);

    bool Failed() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }
    const std::string& DocumentName() const { return document_; }
    // "weapons[3].level"; empty at the root.
    std::string Path() const;

private:
    std::string document_;
    std::vector<std::string> path_;
    std::string error_;
};

// Parses the text; false with the context's error naming the line and column when it is not JSON.
bool ParseJson(std::string_view text, Json& out, JsonReadContext& context);

// A float written through its shortest decimal form, so 0.1f appears as 0.1 and reads back exactly.
double FloatForJson(float value);

namespace json_detail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

bool ReadInt64(const Json& json, int64_t& out, JsonReadContext& context);
bool ReadNumber(const Json& json, double& out, JsonReadContext& context);
} // namespace json_detail

template <class T>
void ReadJson(const Json& json, T& out, JsonReadContext& context);

template <class Record, class Member, class Target>
void ReadJsonMember(const Json& object, Target& record, const JsonField<Record, Member>& field,
                    JsonReadContext& context) {
    if (context.Failed()) return;
    auto found = object.find(field.name);
    if (found == object.end() || found->is_null()) return;
    context.EnterMember(field.name);
    ReadJson(*found, record.*(field.member), context);
    context.Leave();
}

template <class T>
void ReadJson(const Json& json, T& out, JsonReadContext& context) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) return context.Fail("true or false");
        out = json.template get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        ReadJson(json, raw, context);
        if (!context.Failed()) out = static_cast<T>(raw);
    } else if constexpr (std::is_integral_v<T>) {
        int64_t raw = 0;
        if (!json_detail::ReadInt64(json, raw, context)) return;
        if (raw < int64_t(std::numeric_limits<T>::min()) || raw > int64_t(std::numeric_limits<T>::max()))
            return context.Fail("an integer from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
                                std::to_string(std::numeric_limits<T>::max()));
        out = static_cast<T>(raw);
    } else if constexpr (std::is_floating_point_v<T>) {
        double raw = 0;
        if (!json_detail::ReadNumber(json, raw, context)) return;
        if constexpr (std::is_same_v<T, float>) {
            // The shortest text of the largest float ("3.4028235e+38") reads back a little above it
            // and still rounds to it; only what lies past the rounding boundary is out of range.
            constexpr double FloatRoundingLimit = 3.4028235677973366e38; // 2^128 - 2^103
            if (!(std::abs(raw) < FloatRoundingLimit)) return context.Fail("a number within the float range");
            const double largest = double(std::numeric_limits<float>::max());
            out = static_cast<float>(raw > largest ? largest : raw < -largest ? -largest : raw);
        } else {
            if (raw > double(std::numeric_limits<T>::max()) || raw < -double(std::numeric_limits<T>::max()))
                return context.Fail("a finite number");
            out = static_cast<T>(raw);
        }
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) return context.Fail("a string");
        out = json.template get<std::string>();
    } else if constexpr (json_detail::IsVector<T>::value) {
        if (!json.is_array()) return context.Fail("an array");
        T items;
        items.resize(json.size());
        for (std::size_t i = 0; i < json.size() && !context.Failed(); ++i) {
            context.EnterIndex(i);
            ReadJson(json[i], items[i], context);
            context.Leave();
        }
        if (!context.Failed()) out = std::move(items);
    } else if constexpr (json_detail::IsSharedPtr<T>::value) {
        auto item = std::make_shared<typename T::element_type>();
        ReadJson(json, *item, context);
        if (!context.Failed()) out = std::move(item);
    } else {
        static_assert(JsonRecord<T>, "a record read from JSON needs a static JsonFields() list");
        if (!json.is_object()) return context.Fail("an object");
        std::apply([&](const auto&... field) { (ReadJsonMember(json, out, field, context), ...); }, T::JsonFields());
    }
}

template <class T>
Json WriteJson(const T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
        return Json(value);
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        return Json(FloatForJson(value));
    } else if constexpr (std::is_arithmetic_v<T>) {
        return Json(value);
    } else if constexpr (json_detail::IsVector<T>::value) {
        Json array = Json::array();
        for (const auto& item : value) array.push_back(WriteJson(item));
        return array;
    } else if constexpr (json_detail::IsSharedPtr<T>::value) {
        return value ? WriteJson(*value) : Json(nullptr);
    } else {
        static_assert(JsonRecord<T>, "a record written as JSON needs a static JsonFields() list");
        Json object = Json::object();
        std::apply([&](const auto&... field) { ((object[field.name] = WriteJson(value.*(field.member))), ...); },
                   T::JsonFields());
        return object;
    }
}

// Whether every number WriteJson would write from `value` is finite, without building the tree.
template <class T>
bool AllNumbersFinite(const T& value) {
    if constexpr (std::is_floating_point_v<T>) {
        return std::isfinite(value);
    } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string>) {
        return true;
    } else if constexpr (json_detail::IsVector<T>::value) {
        for (const auto& item : value)
            if (!AllNumbersFinite(item)) return false;
        return true;
    } else if constexpr (json_detail::IsSharedPtr<T>::value) {
        return !value || AllNumbersFinite(*value);
    } else {
        return std::apply([&](const auto&... field) { return (AllNumbersFinite(value.*(field.member)) && ...); },
                          T::JsonFields());
    }
}

// Gives every record that `value` shares through a pointer (in the members WriteJson writes) a copy
// of its own, so that a copy of the records can be written while the originals change.
template <class T>
void OwnSharedRecords(T& value) {
    if constexpr (json_detail::IsVector<T>::value) {
        for (auto& item : value) OwnSharedRecords(item);
    } else if constexpr (json_detail::IsSharedPtr<T>::value) {
        if (value) {
            value = std::make_shared<typename T::element_type>(*value);
            OwnSharedRecords(*value);
        }
    } else if constexpr (JsonRecord<T>) {
        std::apply([&](const auto&... field) { (OwnSharedRecords(value.*(field.member)), ...); }, T::JsonFields());
    }
}

// Reads a whole document into `out` (members absent from it keep the values `out` already has).
template <class T>
bool ReadJsonText(std::string_view text, T& out, JsonReadContext& context) {
    Json json;
    if (!ParseJson(text, json, context)) return false;
    ReadJson(json, out, context);
    return !context.Failed();
}

// The path ("playerData.playerGold") of the first number in the tree that is NaN or infinite, which
// JSON cannot hold (the text would say null); nothing when every number is finite.
std::optional<std::string> FindNonFiniteNumber(const Json& json);

// Indented text; strings that are not valid UTF-8 are written with replacement characters.
std::string DumpJson(const Json& json, int indent = 4);

template <class T>
std::string WriteJsonText(const T& value, int indent = 4) {
    return DumpJson(WriteJson(value), indent);
}

} // namespace orrivex::core::data
