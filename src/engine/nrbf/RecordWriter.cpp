/*
 * Builds a binary object stream by appending to one buffer, each method writing one record or a
 * piece of one. Nothing is checked or reordered, so the caller must write the header first, a
 * library before the classes that name it, and the end record last. Class and array records hold
 * only the opening part: the caller then appends the member values or elements, in declared order,
 * with Raw for primitive members and whole records for the rest.
 */
#include "engine/nrbf/RecordWriter.h"

#include <cstring>

namespace orrivex::engine::nrbf {

// Copies the bytes in the machine's own order, which is the format's order on little-endian
// machines.
template <class T>
void RecordWriter::Fixed(T v) {
    char raw[sizeof(T)];
    std::memcpy(raw, &v, sizeof(T));
    bytes_.append(raw, sizeof(T));
}

void RecordWriter::I32(int32_t v) { Fixed(v); }

// The length counts bytes, not characters, in groups of seven bits, lowest first, with the top bit
// set while more follow. A length of 300 becomes AC 02: the low seven bits with the flag, then 300
// >> 7 = 2.
void RecordWriter::LengthPrefixed(std::string_view text) {
    auto n = uint32_t(text.size());
    while (n >= 0x80) {
        U8(uint8_t(n | 0x80));
        n >>= 7;
    }
    U8(uint8_t(n));
    bytes_.append(text);
}

void RecordWriter::Header(int32_t rootId) {
    U8(uint8_t(RecordType::SerializedStreamHeader));
    I32(rootId);
    // The header id, which Reader skips; the two numbers after it are the version, 1.0, which
    // Reader insists on.
    I32(-1);
    I32(1);
    I32(0);
}

void RecordWriter::Library(int32_t id, std::string_view name) {
    U8(uint8_t(RecordType::BinaryLibrary));
    I32(id);
    LengthPrefixed(name);
}

void RecordWriter::ClassInfo(int32_t id, std::string_view name, std::span<const Member> members) {
    I32(id);
    LengthPrefixed(name);
    I32(int32_t(members.size()));
    for (const Member& m : members) LengthPrefixed(m.name);
}

// All type bytes go first, then the details of those members that have any. An Int32 member
// followed by a String member gives two type bytes and then a single kind byte.
void RecordWriter::MemberTypes(std::span<const Member> members) {
    for (const Member& m : members) U8(uint8_t(m.type));
    for (const Member& m : members) {
        switch (m.type) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray: U8(uint8_t(m.primitive)); break;
        case BinaryType::SystemClass: LengthPrefixed(m.typeName); break;
        case BinaryType::Class:
            LengthPrefixed(m.typeName);
            I32(m.libraryId);
            break;
        default: break;
        }
    }
}

void RecordWriter::SystemClass(int32_t id, std::string_view name, std::span<const Member> members) {
    U8(uint8_t(RecordType::SystemClassWithMembersAndTypes));
    ClassInfo(id, name, members);
    MemberTypes(members);
}

void RecordWriter::Class(int32_t id, std::string_view name, std::span<const Member> members, int32_t libraryId) {
    U8(uint8_t(RecordType::ClassWithMembersAndTypes));
    ClassInfo(id, name, members);
    MemberTypes(members);
    // The library id comes after the member types, just ahead of the first member value.
    I32(libraryId);
}

// metadataId must be the id of an earlier object written with SystemClass or Class, not of one
// written with this method.
void RecordWriter::ClassWithId(int32_t id, int32_t metadataId) {
    U8(uint8_t(RecordType::ClassWithId));
    I32(id);
    I32(metadataId);
}

void RecordWriter::String(int32_t id, std::string_view text) {
    U8(uint8_t(RecordType::BinaryObjectString));
    I32(id);
    LengthPrefixed(text);
}

// With fresh numbering, the texts "", "a", "", "b" give string 1, string 2, a reference to 1 and
// string 4: the repeated empty text still uses up number 3.
void RecordWriter::Text(std::string_view text, ObjectNumbering& ids) {
    if (!text.empty()) return String(ids.NewObject(), text);
    bool first = false;
    const int32_t id = ids.EmptyString(first);
    if (first) String(id, text);
    else Reference(id);
}

void RecordWriter::Reference(int32_t id) {
    U8(uint8_t(RecordType::MemberReference));
    I32(id);
}

void RecordWriter::Nulls(size_t n) {
    // Writes nothing, since Reader refuses an empty run.
    if (n == 0) return;
    if (n == 1) {
        U8(uint8_t(RecordType::ObjectNull));
    } else if (n < 256) {
        U8(uint8_t(RecordType::ObjectNullMultiple256));
        U8(uint8_t(n));
    } else {
        U8(uint8_t(RecordType::ObjectNullMultiple));
        I32(int32_t(n));
    }
}

void RecordWriter::ArraySingleString(int32_t id, int32_t length) {
    U8(uint8_t(RecordType::ArraySingleString));
    I32(id);
    I32(length);
}

void RecordWriter::ArraySingleObject(int32_t id, int32_t length) {
    U8(uint8_t(RecordType::ArraySingleObject));
    I32(id);
    I32(length);
}

void RecordWriter::BinaryArrayOfSystemClass(int32_t id, int32_t length, std::string_view elementType) {
    U8(uint8_t(RecordType::BinaryArray));
    I32(id);
    U8(uint8_t(BinaryArrayType::Single));
    // The rank. The Single shape has no lower bounds, so the length is followed directly by the
    // element type.
    I32(1);
    I32(length);
    U8(uint8_t(BinaryType::SystemClass));
    LengthPrefixed(elementType);
}

void RecordWriter::Boxed(const Value& value) {
    U8(uint8_t(RecordType::MemberPrimitiveTyped));
    U8(uint8_t(PrimitiveTypeOf(value)));
    Raw(value);
}

void RecordWriter::Raw(const Value& value) {
    if (const auto* v = std::get_if<bool>(&value)) return U8(*v ? 1 : 0);
    // Characters are written as UTF-8 of one to three bytes: U+00E9 gives C3 A9, and U+20AC gives
    // E2 82 AC.
    if (const auto* v = std::get_if<char16_t>(&value)) {
        const auto c = uint32_t(*v);
        if (c < 0x80) {
            U8(uint8_t(c));
        } else if (c < 0x800) {
            U8(uint8_t(0xC0 | (c >> 6)));
            U8(uint8_t(0x80 | (c & 0x3F)));
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            bytes_ += "\xEF\xBF\xBD"; // a lone surrogate has no UTF-8 form; .NET writes U+FFFD too
        } else {
            U8(uint8_t(0xE0 | (c >> 12)));
            U8(uint8_t(0x80 | ((c >> 6) & 0x3F)));
            U8(uint8_t(0x80 | (c & 0x3F)));
        }
        return;
    }
    if (const auto* v = std::get_if<Decimal>(&value)) return LengthPrefixed(v->Text());
    if (const auto* v = std::get_if<DateTime>(&value)) {
        const uint64_t kind = v->Kind() == DateTimeKind::Utc ? 1 : v->Kind() == DateTimeKind::Local ? 2 : 0;
        // The kind sits in the top two bits, above the ticks: Utc sets bit 62, Local bit 63,
        // anything else neither.
        return Fixed(uint64_t(v->Ticks()) | (kind << 62));
    }
    if (const auto* v = std::get_if<TimeSpan>(&value)) return Fixed(v->Ticks());
    // Numbers are written at their own width; alternatives that are not arithmetic write nothing
    // here. bool and char16_t are arithmetic too and must be handled earlier, or a character would
    // go out as two raw bytes.
    std::visit(
        [this](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_arithmetic_v<T>) Fixed(v);
        },
        value);
}

void RecordWriter::MessageEnd() { U8(uint8_t(RecordType::MessageEnd)); }

} // namespace orrivex::engine::nrbf
