// Shortens the exponentially growing numbers of the economy (gold, costs, health, damage) to at most
// three leading digits, two cut decimals and a tier suffix: 12.34K, 1.50M, 3.21ab. Below 10000 a number
// is shown in full. Stateless.
#pragma once

#include <string>

namespace orrivex::core {

class NumericalFormatter {
public:
    // Rounds to a whole number (halves to the even neighbour) before shortening; digits past the
    // fifteenth significant one read as zeros.
    static std::string Format(double number);
    static std::string Format(float number);
    static std::string Format(int number);

    // Suffix of the value-th tier after "T": 1 is "ab", 25 "az", 26 "ba", 676 "baa".
    static std::string GetProceduralSuffix(int value);

    // Reverses the text in place and hands it back.
    static std::string& Reverse(std::string& sb);

private:
    static std::string WholeDigits(double whole);
    static std::string ShortenDigits(const std::string& digits);
};

} // namespace orrivex::core
