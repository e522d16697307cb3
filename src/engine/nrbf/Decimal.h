// A .NET decimal as the stream carries it: its invariant text ("-123.456"). The game never computes
// with these; it only has to keep them intact between reading and writing, so the text is the value.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orrivex::engine::nrbf {

class Decimal {
public:
    // Accepts what .NET can parse back: an optional '-', up to 29 digits, optionally '.' and up to 28
    // digits. Anything else would make the whole file unreadable on the other side.
    static std::optional<Decimal> FromText(std::string_view text);

    const std::string& Text() const { return text_; }
    bool operator==(const Decimal&) const = default;

private:
    explicit Decimal(std::string text) : text_(std::move(text)) {}
    std::string text_;
};

} // namespace orrivex::engine::nrbf
