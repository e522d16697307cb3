#include "core/util/NumericalFormatter.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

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
    if (std::fabs(whole) < 1e15) return fmt::format("{:.0f}", whole);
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

std::string NumericalFormatter::ShortenDigits(const std::string& s) {
    const int n = static_cast<int>(s.size());
    if (n <= 4) return s;
    if (n <= 6) return fmt::format("{0}.{1}{2}", s.substr(0, n - 3), s.substr(n - 3, 2), "K");

    const int lead = (n - 7) % 3 + 1;
    const int tier = (n - 1) / 3;
    std::string suffix;
    switch (tier) {
    case 2: suffix = "M"; break;
    case 3: suffix = "B"; break;
    case 4: suffix = "T"; break;
    default: suffix = GetProceduralSuffix(tier - 4); break;
    }
    return fmt::format("{0}.{1}{2}", s.substr(0, lead), s.substr(lead, 2), suffix);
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
