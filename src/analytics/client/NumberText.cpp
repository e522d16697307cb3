#include "analytics/client/NumberText.h"

#include "engine/CharConv.h"

#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <algorithm>

namespace orrivex::analytics {

namespace {

// The general format of `value` rounded to `precision` significant digits and laid out by the rule
// of `layout` digits (fixed-point while the exponent is below it). With layout == precision this is
// Format; a larger layout writes a number of `precision` digits read back as a double and written
// again with `layout` digits, as long as that double keeps every digit (layout <= 15).
size_t FormatLaidOut(char* out, double value, int precision, int layout) {
    auto put = [&](std::string_view text) {
        std::copy(text.begin(), text.end(), out);
        return text.size();
    };
    if (std::isnan(value)) return put("NaN");
    if (std::isinf(value)) return put(value > 0 ? "Infinity" : "-Infinity");
    if (value == 0.0) return put("0");
    if (precision < 1) precision = 1;
    if (precision > 17) precision = 17;

    // Whole numbers that fit the digits are most of what events carry (times, counts, groups): their
    // integer text is already the general format.
    static constexpr double Pow10[] = {1e0, 1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,
                                       1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17};
    if (std::abs(value) < Pow10[precision] && std::trunc(value) == value) {
        auto [end, error] = std::to_chars(out, out + NumberText::BufferSize, static_cast<int64_t>(value));
        if (error == std::errc()) return size_t(end - out);
    }

    // Rounded correctly from the exact binary value, as printf's "%.*e" would: d.ddd...e±XX.
    char buffer[40];
    auto [end, error] = orrivex::engine::ToCharsScientific(buffer, buffer + sizeof buffer, value, precision - 1);
    if (error != std::errc()) return put("0");
    std::string_view text(buffer, size_t(end - buffer));

    size_t n = 0;
    if (text.front() == '-') {
        out[n++] = '-';
        text.remove_prefix(1);
    }
    size_t ePos = text.find('e');
    char digits[24];
    size_t count = 0;
    for (char c : text.substr(0, ePos))
        if (c != '.') digits[count++] = c;
    int exponent = 0;
    std::string_view exponentText = text.substr(ePos + 1);
    if (!exponentText.empty() && exponentText.front() == '+') exponentText.remove_prefix(1);
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    while (count > 1 && digits[count - 1] == '0') --count;

    if (exponent > -5 && exponent < layout) {
        if (exponent < 0) {
            out[n++] = '0';
            out[n++] = '.';
            for (int i = 0; i < -exponent - 1; ++i) out[n++] = '0';
            for (size_t i = 0; i < count; ++i) out[n++] = digits[i];
        } else {
            size_t whole = size_t(exponent) + 1;
            if (count <= whole) {
                for (size_t i = 0; i < count; ++i) out[n++] = digits[i];
                for (size_t i = count; i < whole; ++i) out[n++] = '0';
            } else {
                for (size_t i = 0; i < whole; ++i) out[n++] = digits[i];
                out[n++] = '.';
                for (size_t i = whole; i < count; ++i) out[n++] = digits[i];
            }
        }
        return n;
    }

    out[n++] = digits[0];
    if (count > 1) {
        out[n++] = '.';
        for (size_t i = 1; i < count; ++i) out[n++] = digits[i];
    }
    out[n++] = 'E';
    out[n++] = exponent < 0 ? '-' : '+';
    int magnitude = std::abs(exponent);
    if (magnitude < 10) out[n++] = '0';
    auto [stop, e2] = std::to_chars(out + n, out + NumberText::BufferSize, magnitude);
    (void)e2;
    return size_t(stop - out);
}

} // namespace

size_t NumberText::Format(char* out, double value, int precision) {
    return FormatLaidOut(out, value, std::clamp(precision, 1, 17), std::clamp(precision, 1, 17));
}

void NumberText::AppendFloatMember(std::string& out, float value) {
    // A float's 7 digits survive the double they are read back as (15 digits stand any round trip),
    // so the 15-digit text of that double is those digits laid out by the 15-digit rule.
    char buffer[BufferSize];
    out.append(buffer, FormatLaidOut(buffer, double(value), 7, 15));
}

void NumberText::AppendDoubleMember(std::string& out, double value) {
    // 15 digits read back and written again with 15 are the same digits; near the ends of the range
    // (a text above the largest double reads as nothing, hence 0, and subnormals keep fewer digits)
    // the text is read back as before.
    const double magnitude = std::abs(value);
    if (magnitude > 1e308 || (magnitude < 1e-300 && magnitude != 0.0)) return AppendGeneral(out, FromDouble(value), 15);
    AppendGeneral(out, value, 15);
}

void NumberText::AppendIntegerMember(std::string& out, int64_t value) {
    // Below 10^15 a double holds the integer exactly and 15 digits write all of it, without exponent.
    constexpr int64_t Plain = 999'999'999'999'999;
    if (value < -Plain || value > Plain) return AppendGeneral(out, double(value), 15);
    char buffer[24];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, written.ptr);
}

std::string NumberText::General(double value, int precision) {
    char buffer[BufferSize];
    return std::string(buffer, Format(buffer, value, precision));
}

void NumberText::AppendGeneral(std::string& out, double value, int precision) {
    char buffer[BufferSize];
    out.append(buffer, Format(buffer, value, precision));
}

std::optional<double> NumberText::Parse(std::string_view text) {
    if (text == "NaN") return std::nan("");
    if (text == "Infinity") return HUGE_VAL;
    if (text == "-Infinity") return -HUGE_VAL;
    if (text.empty()) return std::nullopt;
    // from_chars takes no leading '+', and would read "inf"/"nan" spellings the format never writes.
    for (char c : text)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == 'E' || c == 'e' || c == '+'))
            return std::nullopt;
    if (text.front() == '+') text.remove_prefix(1);
    double value = 0.0;
    auto [end, error] = orrivex::engine::FromChars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

namespace {
double ThroughText(double value, int precision) {
    char buffer[NumberText::BufferSize];
    return NumberText::Parse(std::string_view(buffer, NumberText::Format(buffer, value, precision))).value_or(0.0);
}
} // namespace

double NumberText::FromFloat(float value) { return ThroughText(double(value), 7); }

double NumberText::FromDouble(double value) { return ThroughText(value, 15); }

} // namespace orrivex::analytics
