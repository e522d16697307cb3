// Numbers as the collector has always received them: the general format of the runtime the client
// was first written for, with "." as decimal separator whatever the device's language. Doubles keep
// at most 15 significant digits and floats 7; exponents look like "1E-05" and "1E+15". Kept apart
// from any JSON library so that the digits never depend on its choices.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orrivex::analytics {

class NumberText {
public:
    // The general format with at most `precision` (1..17) significant digits: fixed-point when the
    // decimal exponent e satisfies -5 < e < precision, otherwise d.dddE+XX. Trailing zeros are
    // dropped, negative zero is "0", and non-finite values are "NaN", "Infinity" and "-Infinity".
    static std::string General(double value, int precision);
    // The same appended to `out`, without a text of its own (the events' writer uses it).
    static void AppendGeneral(std::string& out, double value, int precision);
    // The same written into `buffer`, which must hold BufferSize characters; returns the length.
    static constexpr size_t BufferSize = 48;
    static size_t Format(char* buffer, double value, int precision);

    // What an event member of each kind is written as: General(FromFloat(value), 15) and
    // General(FromDouble(value), 15), without the text read back in between.
    static void AppendFloatMember(std::string& out, float value);
    static void AppendDoubleMember(std::string& out, double value);
    // An integer member: General(double(value), 15), which below 10^15 is the integer's own digits.
    static void AppendIntegerMember(std::string& out, int64_t value);

    // Parses what General writes (and plain decimal texts); nothing when the text is not a number.
    static std::optional<double> Parse(std::string_view text);

    // What an event member holds for a 32-bit float: its 7-digit text read back as a double.
    static double FromFloat(float value);
    // The same for a double, through its 15-digit text.
    static double FromDouble(double value);
};

} // namespace orrivex::analytics
