#include "core/util/NumericalFormatter.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace orrivex::core {

std::string NumericalFormatter::Format(double number) {
    // A digit string of "inf" or "nan" would be cut into nonsense like "I.nf"; show the symbol instead.
    if (std::isnan(number)) return "NaN";
    if (std::isinf(number)) return number > 0 ? "\u221E" : "-\u221E";
    double whole = std::nearbyint(number);
    if (whole == 0.0) whole = 0.0; // no "-0"
    return ShortenDigits(WholeDigits(whole));
}

std::string NumericalFormatter::WholeDigits(double whole) {
    // Beyond 15 significant digits a double's exact expansion is binary noise (2e87 would read
    // 1999...): keep 15 digits and pad with zeros, as the number's decimal text would show it.
    // Below 1e15 a whole double converts exactly; the integer's text is the same as "{:.0f}" gives.
    if (std::fabs(whole) < 1e15) return std::to_string(static_cast<long long>(whole));
    std::string sci = fmt::format("{:.14e}", std::fabs(whole)); // d.dddddddddddddde+XX
    const size_t e = sci.find('e');
    const int exponent = std::stoi(sci.substr(e + 1));
    std::string digits = sci.substr(0, 1) + sci.substr(2, e - 2);
    digits.append(static_cast<size_t>(exponent + 1) - digits.size(), '0');
    return whole < 0 ? "-" + digits : digits;
}

std::string NumericalFormatter::Format(float number) {
    // Rounding a float or its exact double widening gives the same whole number.
    return Format(static_cast<double>(number));
}

std::string NumericalFormatter::Format(int number) { return ShortenDigits(std::to_string(number)); }

namespace {

// The first `lead` digits, a point, the two after them and the tier's suffix: labels are made often
// (costs, gold, damage), so this is put together in place.
std::string Shortened(const std::string& s, size_t lead, std::string_view suffix) {
    std::string out;
    out.reserve(lead + 3 + suffix.size());
    out.append(s, 0, lead);
    out.push_back('.');
    out.append(s, lead, 2);
    out.append(suffix);
    return out;
}

} // namespace

std::string NumericalFormatter::ShortenDigits(const std::string& s) {
    const int n = static_cast<int>(s.size());
    if (n <= 4) return s;
    if (n <= 6) return Shortened(s, size_t(n - 3), "K");

    const auto lead = size_t((n - 7) % 3 + 1);
    const int tier = (n - 1) / 3;
    switch (tier) {
    case 2: return Shortened(s, lead, "M");
    case 3: return Shortened(s, lead, "B");
    case 4: return Shortened(s, lead, "T");
    default: return Shortened(s, lead, GetProceduralSuffix(tier - 4));
    }
}

std::string NumericalFormatter::GetProceduralSuffix(int value) {
    // Base 26 written with a..z; one-letter values get a leading "a" so the tier after T reads "ab".
    int v = std::max(value, 0);
    std::string sb;
    do {
        sb.push_back(static_cast<char>('a' + v % 26));
        v /= 26;
    } while (v > 0);
    if (value <= 25) sb.push_back('a');
    return Reverse(sb);
}

std::string& NumericalFormatter::Reverse(std::string& sb) {
    std::reverse(sb.begin(), sb.end());
    return sb;
}

} // namespace orrivex::core
