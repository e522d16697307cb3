#include "analytics/client/NumberText.h"

#include "engine/CharConv.h"

#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace Orrivex::Analytics {

std::string NumberText::General(double value, int precision) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0.0) return "0";
    if (precision < 1) precision = 1;
    if (precision > 17) precision = 17;

    // Whole numbers that fit the digits are most of what events carry (times, counts, groups): their
    // integer text is already the general format.
    static constexpr double Pow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,
                                       1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17};
    if (std::abs(value) < Pow10[precision] && std::trunc(value) == value) {
        char digits[24];
        auto [end, error] = std::to_chars(digits, digits + sizeof digits, static_cast<int64_t>(value));
        if (error == std::errc()) return std::string(digits, end);
    }

    // Rounded correctly from the exact binary value, as printf's "%.*e" would: d.ddd...e±XX.
    char buffer[40];
    auto [end, error] = orrivex::engine::ToCharsScientific(buffer, buffer + sizeof buffer, value, precision - 1);
    if (error != std::errc()) return "0";
    std::string_view text(buffer, size_t(end - buffer));

    std::string out;
    if (text.front() == '-') {
        out.push_back('-');
        text.remove_prefix(1);
    }
    size_t ePos = text.find('e');
    std::string digits;
    for (char c : text.substr(0, ePos))
        if (c != '.') digits.push_back(c);
    int exponent = std::atoi(std::string(text.substr(ePos + 1)).c_str());
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    if (exponent > -5 && exponent < precision) {
        if (exponent < 0) {
            out += "0.";
            out.append(size_t(-exponent - 1), '0');
            out += digits;
        } else {
            size_t whole = size_t(exponent) + 1;
            if (digits.size() <= whole) {
                out += digits;
                out.append(whole - digits.size(), '0');
            } else {
                out.append(digits, 0, whole);
                out.push_back('.');
                out.append(digits, whole, std::string::npos);
            }
        }
        return out;
    }

    out.push_back(digits[0]);
    if (digits.size() > 1) {
        out.push_back('.');
        out.append(digits, 1, std::string::npos);
    }
    out.push_back('E');
    out.push_back(exponent < 0 ? '-' : '+');
    int magnitude = std::abs(exponent);
    if (magnitude < 10) out.push_back('0');
    out += std::to_string(magnitude);
    return out;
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

double NumberText::FromFloat(float value) { return Parse(General(double(value), 7)).value_or(0.0); }

double NumberText::FromDouble(double value) { return Parse(General(value, 15)).value_or(0.0); }

} // namespace Orrivex::Analytics
