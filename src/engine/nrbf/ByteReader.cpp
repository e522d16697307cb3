#include "engine/nrbf/ByteReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cstring>

namespace orrivex::engine::nrbf {

static_assert(std::endian::native == std::endian::little, "the stream is little-endian; add byte swaps");

namespace {
// Length of the valid UTF-8 sequence at text[pos], or 0 when it is not one.
size_t Utf8SequenceLength(std::string_view text, size_t pos) {
    const auto b0 = uint8_t(text[pos]);
    if (b0 < 0x80) return 1;
    size_t n = 0;
    uint8_t lo = 0x80, hi = 0xBF; // allowed range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) n = 2;
    else if (b0 == 0xE0) {
        n = 3;
        lo = 0xA0;
    } else if (b0 == 0xED) {
        n = 3;
        hi = 0x9F;
    } // no surrogates
    else if (b0 >= 0xE1 && b0 <= 0xEF)
        n = 3;
    else if (b0 == 0xF0) {
        n = 4;
        lo = 0x90;
    } else if (b0 >= 0xF1 && b0 <= 0xF3) n = 4;
    else if (b0 == 0xF4) {
        n = 4;
        hi = 0x8F;
    } else return 0;
    if (pos + n > text.size()) return 0;
    const auto b1 = uint8_t(text[pos + 1]);
    if (b1 < lo || b1 > hi) return 0;
    for (size_t i = 2; i < n; ++i)
        if ((uint8_t(text[pos + i]) & 0xC0) != 0x80) return 0;
    return n;
}
} // namespace

std::string ToValidUtf8(std::string_view text) {
    // Valid runs are copied whole; only a bad byte is replaced on its own. Plain ASCII is skipped
    // 32 bytes, then eight bytes at a time, the last few with the final eight.
    std::string out;
    size_t copied = 0; // text[copied, pos) is valid and not yet in `out`
    size_t pos = 0;
    constexpr uint64_t high = 0x8080808080808080ull;
    while (pos < text.size()) {
        while (pos + 32 <= text.size()) {
            uint64_t w[4];
            std::memcpy(w, text.data() + pos, 32);
            if (((w[0] | w[1] | w[2] | w[3]) & high) != 0) break;
            pos += 32;
        }
        if (pos == text.size()) break;
        if (text.size() >= 8) {
            // Eight bytes from pos, or the last eight when fewer are left: the bytes before pos are
            // checked already, and a window of ASCII means that those from pos on are ASCII too.
            const size_t at = std::min(pos, text.size() - 8);
            uint64_t word;
            std::memcpy(&word, text.data() + at, 8);
            if ((word & high) == 0) {
                pos = at + 8;
                continue;
            }
        }
        const size_t n = Utf8SequenceLength(text, pos);
        if (n != 0) {
            pos += n;
            continue;
        }
        if (out.empty()) out.reserve(text.size() + 2);
        out.append(text.substr(copied, pos - copied));
        out += "\xEF\xBF\xBD";
        copied = ++pos;
    }
    if (copied == 0) return std::string(text);
    out.append(text.substr(copied));
    return out;
}

void ByteReader::Fail(const std::string& message) const { FailAt(pos_, message); }

void ByteReader::FailAt(size_t position, const std::string& message) const {
    throw FormatError(fmt::format("byte {}: {}", position, message));
}

void ByteReader::FailEnd(const char* what) const { Fail(fmt::format("the data ends inside {}", what)); }

int32_t ByteReader::Count(const char* what) {
    const size_t at = pos_;
    const int32_t n = I32(what);
    if (n < 0) FailAt(at, fmt::format("{} is negative ({})", what, n));
    return n;
}

std::string ByteReader::String(const char* what) {
    const size_t at = pos_;
    uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
        const uint8_t b = U8(what);
        // The fifth byte may only hold the top bits of a non-negative 32-bit length.
        if (shift == 28 && b > 0x07) FailAt(at, fmt::format("the length of {} is out of range", what));
        length |= uint32_t(b & 0x7F) << shift;
        if ((b & 0x80) == 0) break;
    }
    return ToValidUtf8(Take(length, what));
}

char16_t ByteReader::Char(const char* what) {
    const size_t at = pos_;
    const uint8_t b0 = U8(what);
    // A char is one UTF-16 unit, so at most a three-byte sequence.
    const size_t n = b0 < 0x80 ? 1 : (b0 >= 0xC2 && b0 <= 0xDF) ? 2 : (b0 >= 0xE0 && b0 <= 0xEF) ? 3 : 0;
    if (n == 0) FailAt(at, fmt::format("{} is not a valid char", what));
    if (n == 1) return char16_t(b0);
    pos_ = at;
    const std::string_view seq = Take(n, what);
    if (Utf8SequenceLength(seq, 0) != n) FailAt(at, fmt::format("{} is not a valid char", what));
    if (n == 2) return char16_t(((b0 & 0x1F) << 6) | (uint8_t(seq[1]) & 0x3F));
    return char16_t(((b0 & 0x0F) << 12) | ((uint8_t(seq[1]) & 0x3F) << 6) | (uint8_t(seq[2]) & 0x3F));
}

Value ByteReader::Primitive(PrimitiveType type, const char* what) {
    switch (type) {
    case PrimitiveType::Boolean: return Fixed<uint8_t>(what) != 0;
    case PrimitiveType::Byte: return Fixed<uint8_t>(what);
    case PrimitiveType::SByte: return Fixed<int8_t>(what);
    case PrimitiveType::Char: return Char(what);
    case PrimitiveType::Int16: return Fixed<int16_t>(what);
    case PrimitiveType::UInt16: return Fixed<uint16_t>(what);
    case PrimitiveType::Int32: return Fixed<int32_t>(what);
    case PrimitiveType::UInt32: return Fixed<uint32_t>(what);
    case PrimitiveType::Int64: return Fixed<int64_t>(what);
    case PrimitiveType::UInt64: return Fixed<uint64_t>(what);
    case PrimitiveType::Single: return Fixed<float>(what);
    case PrimitiveType::Double: return Fixed<double>(what);
    case PrimitiveType::TimeSpan: return TimeSpan(Fixed<int64_t>(what));
    case PrimitiveType::Decimal: {
        const size_t at = pos_;
        auto text = String(what);
        auto value = Decimal::FromText(text);
        if (!value) FailAt(at, fmt::format("{} is not a decimal number", what));
        return *value;
    }
    case PrimitiveType::DateTime: {
        const size_t at = pos_;
        const auto raw = Fixed<uint64_t>(what);
        const auto ticks = int64_t(raw & 0x3FFF'FFFF'FFFF'FFFFULL);
        if (ticks > DateTime::MaxTicks) FailAt(at, fmt::format("{} is past the last date", what));
        // Kind 3 is a local time inside a repeated daylight-saving hour; it is still local.
        const auto kindBits = raw >> 62;
        const auto kind = kindBits == 0   ? DateTimeKind::Unspecified
                          : kindBits == 1 ? DateTimeKind::Utc
                                          : DateTimeKind::Local;
        return DateTime(ticks, kind);
    }
    case PrimitiveType::None:
    case PrimitiveType::Null:
    case PrimitiveType::String: break;
    }
    Fail(fmt::format("{} has primitive kind {}, which has no raw value", what, int(type)));
}

} // namespace orrivex::engine::nrbf
