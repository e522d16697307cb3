// A bounds-checked little-endian cursor over the bytes of a stream, with the format's own encodings
// (7-bit length prefixes, UTF-8 chars, decimal texts, date-times with kind bits). Every read past
// the end or of a malformed value throws FormatError naming the byte offset; Reader turns that into
// a Failure, so nothing leaves the codec as an exception.
#pragma once

#include "engine/nrbf/Format.h"
#include "engine/nrbf/Value.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

namespace orrivex::engine::nrbf {

class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

    size_t Position() const { return pos_; }
    size_t Remaining() const { return bytes_.size() - pos_; }
    bool AtEnd() const { return pos_ == bytes_.size(); }

    uint8_t U8(const char* what) { return Fixed<uint8_t>(what); }
    int32_t I32(const char* what) { return Fixed<int32_t>(what); }
    // A length or count read from the stream: negative values are malformed.
    int32_t Count(const char* what);
    // The 7-bit encoded length and the UTF-8 text. Invalid UTF-8 becomes U+FFFD, as .NET reads it.
    std::string String(const char* what);
    // A raw value of the given kind (never Null or String).
    Value Primitive(PrimitiveType type, const char* what);

    [[noreturn]] void Fail(const std::string& message) const;
    [[noreturn]] void FailAt(size_t position, const std::string& message) const;

private:
    std::string_view Take(size_t n, const char* what) {
        if (n > Remaining()) FailEnd(what);
        const std::string_view out(bytes_.data() + pos_, n);
        pos_ += n;
        return out;
    }
    template <class T>
    T Fixed(const char* what) {
        T value;
        std::memcpy(&value, Take(sizeof(T), what).data(), sizeof(T));
        return value;
    }
    char16_t Char(const char* what);
    [[noreturn]] void FailEnd(const char* what) const;

    std::string_view bytes_;
    size_t pos_ = 0;
};

// The text with every invalid UTF-8 sequence replaced by U+FFFD.
std::string ToValidUtf8(std::string_view text);

} // namespace orrivex::engine::nrbf
