// The C library's number text (used where the standard library has no floating-point charconv, as
// in the browser build) must read and write exactly what std::from_chars / std::to_chars do: the
// analytics JSON and the saved numbers depend on every digit.
#include "engine/CharConv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace orrivex::engine {
namespace {

// Reads the text with both parsers and compares the error code, the length consumed and the value.
// T is float or double, so the same text can succeed for one type and overflow for the other.
template <class T>
void ExpectSameParse(const std::string& text) {
    // No listed text reads as -7, so a parser that reports success without storing a value shows
    // up as a difference.
    T ours = T(-7), theirs = T(-7);
    const char* first = text.data();
    // The end is passed explicitly. For the empty string first equals last, and both parsers must
    // report invalid input without consuming anything.
    const char* last = text.data() + text.size();
    const auto a = CFromChars(first, last, ours);
    const auto b = std::from_chars(first, last, theirs);
    EXPECT_EQ(a.ec, b.ec) << '"' << text << '"';
    // Offsets show where parsing stopped: 2 for "12abc", and 3 for "2.5e", because an exponent
    // without digits is not part of the number.
    EXPECT_EQ(a.ptr - first, b.ptr - first) << '"' << text << '"';
    // std::from_chars leaves its output alone on failure, so the values mean something only when
    // both calls succeeded.
    if (a.ec == std::errc() && b.ec == std::errc()) {
        // NaN differs even from itself, so only its being NaN is compared. The others are compared
        // by bytes, because == would let -0 pass for 0.
        if (std::isnan(theirs)) EXPECT_TRUE(std::isnan(ours)) << text;
        else EXPECT_EQ(std::memcmp(&ours, &theirs, sizeof(T)), 0) << '"' << text << "\": " << ours << " vs " << theirs;
    }
}

// Several texts mark where std::from_chars is stricter than strtod: a leading space or plus sign
// is refused, and "0x10" reads as 0 and stops at the x.
TEST(CharConv, ParsesAsFromCharsDoes) {
    const std::vector<std::string> texts = {"0",
                                            "-0",
                                            "1",
                                            "12.5",
                                            "-3.25",
                                            "1e5",
                                            "1E-05",
                                            "1E+15",
                                            "2.5e",
                                            "7.",
                                            ".5",
                                            "-.5",
                                            "0.1",
                                            "0.30000000000000004",
                                            "123456789012345678901234567890",
                                            "1.7976931348623157e308",
                                            "1e400",
                                            "4.9e-324",
                                            "1e-400",
                                            "3.4028235e38",
                                            "1.17549435e-38",
                                            "16777217",
                                            "9007199254740993",
                                            "inf",
                                            "-inf",
                                            "infinity",
                                            "nan",
                                            "12abc",
                                            "1.5.2",
                                            "--1",
                                            "-",
                                            "",
                                            " 1",
                                            "+1",
                                            "0x10",
                                            "1e+",
                                            "e5",
                                            "100.00",
                                            "4.35",
                                            "0.0001",
                                            "99999999999999999"};
    // 16777217 is 2^24 + 1, which float must round to 16777216, and 9007199254740993 is 2^53 + 1,
    // which does the same to double.
    for (const auto& text : texts) {
        ExpectSameParse<double>(text);
        ExpectSameParse<float>(text);
    }
}

TEST(CharConv, WritesScientificAsToCharsDoes) {
    const double values[] = {0.0,
                             -0.0,
                             1.0,
                             0.1,
                             1.0 / 3.0,
                             123456.789,
                             1e-5,
                             1e15,
                             9.999999e22,
                             2.5,
                             0.125,
                             -7.0e-300,
                             5e-324,
                             1.7976931348623157e308,
                             double(3.14159274f),
                             4.35,
                             0.15,
                             1e21};
    for (double v : values) {
        // Precision counts the digits after the point. At 0 the value 2.5 is an exact tie and goes
        // to the even digit, "2e+00"; at 16 there are 17 significant digits, enough to tell any
        // two doubles apart.
        for (int precision : {0, 1, 5, 6, 14, 16}) {
            // The longest result here has 24 characters: sign, digit, point, 16 decimals and an
            // exponent such as e-300.
            char ours[64], theirs[64];
            const auto a = CToCharsScientific(ours, ours + sizeof ours, v, precision);
            const auto b = std::to_chars(theirs, theirs + sizeof theirs, v, std::chars_format::scientific, precision);
            // Both calls must have succeeded before the returned pointers are used as the ends of
            // the text below.
            ASSERT_EQ(a.ec, std::errc());
            ASSERT_EQ(b.ec, std::errc());
            EXPECT_EQ(std::string(ours, a.ptr), std::string(theirs, b.ptr)) << v << " at " << precision;
        }
    }
}

} // namespace
} // namespace orrivex::engine
