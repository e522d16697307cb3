/*
 * Checks a decimal's text by its shape alone and keeps it unchanged, so "1.0" and "1.00" stay
 * different values.
 */
#include "engine/nrbf/Decimal.h"

namespace orrivex::engine::nrbf {

namespace {
size_t CountDigits(std::string_view text, size_t& pos) {
    const size_t start = pos;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') ++pos;
    return pos - start;
}
} // namespace

std::optional<Decimal> Decimal::FromText(std::string_view text) {
    size_t pos = 0;
    if (pos < text.size() && text[pos] == '-') ++pos;
    const size_t whole = CountDigits(text, pos);
    // A digit is required on both sides of the point: ".5" and "5." are refused.
    if (whole == 0 || whole > 29) return std::nullopt;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        const size_t fraction = CountDigits(text, pos);
        if (fraction == 0 || fraction > 28) return std::nullopt;
    }
    // Refuses leftovers such as an exponent, a space or a second point.
    if (pos != text.size()) return std::nullopt;
    return Decimal(std::string(text));
}

} // namespace orrivex::engine::nrbf
