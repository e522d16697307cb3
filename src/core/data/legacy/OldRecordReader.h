// Reads the game's records out of a decoded binary object stream, the way the earlier release's
// serialiser laid them out: members found by name (an auto-property's under its storage name
// "<Name>k__BackingField"), enumerations as inline integers or boxed "value__" objects, date-times
// with their kind. It walks the same (name, member) lists as the JSON reader, so a record that both
// releases share is described once. Like the JSON reader it keeps the record's values for absent or
// null members and ignores members it does not know; a member of the wrong kind stops the read with
// its path ("WeaponsDict[2].slotId must be an integer, not a String"). Non-finite numbers, which the
// JSON save cannot carry either, keep the record's value and leave a warning.
#pragma once

#include "core/data/JsonDateTime.h"
#include "core/data/JsonFields.h"
#include "engine/nrbf/Document.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace orrivex::core::data::legacy {

class OldRecordReader {
public:
    explicit OldRecordReader(const engine::nrbf::Document& document) : document_(document) {}

    const engine::nrbf::Document& Document() const { return document_; }

    // The member of that name, or the storage member of the auto-property of that name; nullptr when
    // the object has neither.
    static const engine::nrbf::Value* Member(const engine::nrbf::ClassObject& object, std::string_view name);

    // The class object a member holds: nullptr when it is absent or null, and a failure when it holds
    // anything but an object.
    const engine::nrbf::ClassObject* RecordMember(const engine::nrbf::ClassObject& owner, std::string_view name);

    // The values of a dictionary member, in the order the stream lists its pairs (the dictionary's
    // enumeration order). An absent or null dictionary, or one that never held an entry, has none.
    std::vector<engine::nrbf::Value> DictionaryValues(const engine::nrbf::ClassObject& owner, std::string_view name);

    // Fills the listed members of `record` from the object.
    template <class Record, class Fields>
    void ReadFields(const engine::nrbf::ClassObject& object, Record& record, const Fields& fields) {
        std::apply([&](const auto&... field) { (ReadField(object, record, field), ...); }, fields);
    }

    template <JsonRecord Record>
    void ReadRecord(const engine::nrbf::ClassObject& object, Record& record) {
        ReadFields(object, record, Record::JsonFields());
    }

    // Where the reader stands, for messages: "playerData", then "playerData.playerGold".
    void Enter(std::string_view member);
    void EnterIndex(size_t index);
    void Leave();
    std::string Path() const;

    // Keeps the first failure only: what follows it is usually a consequence.
    void Fail(std::string_view requirement, const engine::nrbf::Value& found);
    void FailText(std::string text);
    void Warn(std::string text);

    bool Failed() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }
    // The first MaxWarnings warnings; a hostile file could otherwise raise one per entry.
    static constexpr size_t MaxWarnings = 20;
    const std::vector<std::string>& Warnings() const { return warnings_; }
    size_t MoreWarnings() const { return moreWarnings_; }

    // What a value is, for messages: "null", "a String", "an Int64", "an instance of X", "an array".
    std::string Describe(const engine::nrbf::Value& value) const;

private:
    // The member type is named MemberType: a parameter named Member would hide the lookup above.
    template <class Record, class MemberType>
    void ReadField(const engine::nrbf::ClassObject& object, Record& record,
                   const JsonField<Record, MemberType>& field) {
        if (Failed()) return;
        const engine::nrbf::Value* value = OldRecordReader::Member(object, field.name);
        if (!value || std::holds_alternative<engine::nrbf::Null>(*value)) return;
        Enter(field.name);
        ReadValue(*value, record.*(field.member));
        Leave();
    }

    template <class T>
    void ReadValue(const engine::nrbf::Value& value, T& out) {
        if constexpr (std::is_same_v<T, bool>) {
            if (const bool* b = std::get_if<bool>(&value)) out = *b;
            else Fail("true or false", value);
        } else if constexpr (std::is_enum_v<T>) {
            std::underlying_type_t<T> raw{};
            if (ReadIntegerInto(value, raw)) out = static_cast<T>(raw);
        } else if constexpr (std::is_integral_v<T>) {
            ReadIntegerInto(value, out);
        } else if constexpr (std::is_floating_point_v<T>) {
            double raw = 0;
            if (!ReadReal(value, raw)) return;
            if (!std::isfinite(raw)) return Warn(Path() + " is not a finite number; it keeps the new save's value");
            if (std::abs(raw) > double(std::numeric_limits<T>::max()))
                return Fail("a number within the float range", value);
            out = static_cast<T>(raw);
        } else if constexpr (std::is_same_v<T, util::JsonDateTime>) {
            engine::DateTime when;
            if (ReadDateTime(value, when)) out = util::JsonDateTime(when);
        } else {
            static_assert(JsonRecord<T>, "an old record is read through its JsonFields() list");
            const engine::nrbf::ClassObject* object = document_.GetClass(value);
            if (!object) return Fail("an object", value);
            ReadRecord(*object, out);
        }
    }

    template <class T>
    bool ReadIntegerInto(const engine::nrbf::Value& value, T& out) {
        int64_t raw = 0;
        if (!ReadInteger(value, raw)) return false;
        if (raw < int64_t(std::numeric_limits<T>::min()) || raw > int64_t(std::numeric_limits<T>::max())) {
            Fail("an integer from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
                     std::to_string(std::numeric_limits<T>::max()),
                 value);
            return false;
        }
        out = static_cast<T>(raw);
        return true;
    }

    // Each fails (and returns false) when the value is not of the kind.
    bool ReadInteger(const engine::nrbf::Value& value, int64_t& out);
    bool ReadReal(const engine::nrbf::Value& value, double& out);
    bool ReadDateTime(const engine::nrbf::Value& value, engine::DateTime& out);

    const engine::nrbf::Document& document_;
    std::vector<std::string> path_;
    std::string error_;
    std::vector<std::string> warnings_;
    size_t moreWarnings_ = 0;
};

} // namespace orrivex::core::data::legacy
