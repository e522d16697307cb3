/*
 * Checks how numbers are turned into text and read back: the general format at fifteen digits, the
 * cut of floats to seven digits, and strict parsing. The first tests compare against literal texts
 * and values. The last one compares the direct member writers with the slower route through
 * FromFloat or FromDouble and General, so it shows only that the two agree; the literal tables are
 * what fix the right answer.
 */
#include "analytics/client/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

using orrivex::analytics::NumberText;

// Plain notation is used for exponents from -4 to 14 and exponent notation outside that, with at
// least two exponent digits: 0.0001 stays as it is, 0.00001 gives 1E-05. The choice is made after
// rounding: 9.999999999999999e14 has sixteen nines, rounds up at fifteen digits and so comes out
// as 1E+15. Negative zero loses its sign.
TEST(NumberText, WritesDoublesInTheGeneralFormatWithFifteenDigits) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {12.0, "12"},
        {-12.0, "-12"},
        {0.5, "0.5"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {0.000123456, "0.000123456"},
        {0.0000123456, "1.23456E-05"},
        {1e14, "100000000000000"},
        {1e15, "1E+15"},
        {123456789012345.0, "123456789012345"},
        {1234567890123456.0, "1.23456789012346E+15"},
        {1700000000123.0, "1700000000123"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {double(0.1f), "0.100000001490116"},
        {9.99999999999999e14, "999999999999999"},
        {9.999999999999999e14, "1E+15"},
        {1e100, "1E+100"},
        {-1.5e-300, "-1.5E-300"},
        {std::numeric_limits<double>::max(), "1.79769313486232E+308"},
        {5e-324, "4.94065645841247E-324"},
        {std::nan(""), "NaN"},
        {HUGE_VAL, "Infinity"},
        {-HUGE_VAL, "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberText::General(c.value, 15), c.text) << c.text;
}

// A literal may already change when it becomes a float: 16777217 is stored as 16777216, and its
// seven digits 1.677722E+07 give 16777220. Likewise 99999999 is stored as 100000000.
TEST(NumberText, FloatsKeepSevenDigitsBeforeBecomingDoubles) {
    struct Case {
        float value;
        double expected;
        const char* text;
    } cases[] = {
        {0.1f, 0.1, "0.1"},
        {0.3f, 0.3, "0.3"},
        {1.0f / 3.0f, 0.3333333, "0.3333333"},
        {12345678.0f, 12345680.0, "12345680"},
        {16777217.0f, 16777220.0, "16777220"},
        {3.4028235e38f, 3.402823e38, "3.402823E+38"},
        {1e-10f, 1e-10, "1E-10"},
        {123.456f, 123.456, "123.456"},
        {-2.5f, -2.5, "-2.5"},
        {9999999.0f, 9999999.0, "9999999"},
        {-9999999.0f, -9999999.0, "-9999999"},
        {10000000.0f, 10000000.0, "10000000"},
        {99999999.0f, 100000000.0, "100000000"},
    };
    for (const auto& c : cases) {
        // The comparison is exact, so the result has to be the double nearest to the seven-digit
        // decimal. Plain widening of 0.1f would give 0.100000001490116, as the table above shows.
        EXPECT_EQ(NumberText::FromFloat(c.value), c.expected) << c.text;
        EXPECT_EQ(NumberText::General(NumberText::FromFloat(c.value), 15), c.text) << c.text;
    }
    // NaN is unequal to itself, so it can't go through the table's EXPECT_EQ.
    EXPECT_TRUE(std::isnan(NumberText::FromFloat(std::numeric_limits<float>::quiet_NaN())));
    EXPECT_EQ(NumberText::FromFloat(std::numeric_limits<float>::infinity()), HUGE_VAL);
}

// The sum 0.1 + 0.2 is 0.30000000000000004 as a double; fifteen digits drop the tail, and the
// result must equal the literal 0.3 exactly.
TEST(NumberText, DoublesAreCutToFifteenDigitsOnTheWay) {
    EXPECT_EQ(NumberText::FromDouble(0.1 + 0.2), 0.3);
    EXPECT_EQ(NumberText::FromDouble(123456789012345678.0), 1.23456789012346e17);
    EXPECT_EQ(NumberText::FromDouble(1e-5), 1e-5);
}

// A refused text gives an empty result, not a number. The accepted set is a little wider than what
// General writes: 12.50 is read although its last zero would not be written.
TEST(NumberText, ParsesItsOwnTextsAndNothingElse) {
    EXPECT_EQ(NumberText::Parse("1E-05"), 1e-5);
    EXPECT_EQ(NumberText::Parse("1.23456789012346E+17"), 1.23456789012346e17);
    EXPECT_EQ(NumberText::Parse("-0.5"), -0.5);
    EXPECT_EQ(NumberText::Parse("12.50"), 12.5);
    EXPECT_EQ(NumberText::Parse("-Infinity"), -HUGE_VAL);
    EXPECT_TRUE(std::isnan(*NumberText::Parse("NaN")));
    // Several of these would pass strtod, such as inf, nan, 0x10 and the leading blank. The last
    // one is well formed but too large for a double, and it must be refused instead of turning
    // into infinity.
    for (const char* bad : {"", "1,5", "inf", "nan", "0x10", "1e", " 1", "1 ", "E5", "1E+400"})
        EXPECT_FALSE(NumberText::Parse(bad)) << bad;
}

// The events' writer lays a float's 7 digits and a double's 15 out directly; what it writes must be
// what the text read back as a double and written again gives, for every value.
TEST(NumberText, MembersAreWrittenAsTheirTextReadBack) {
    auto viaText = [](double readBack) { return NumberText::General(readBack, 15); };
    auto floatMember = [](float v) {
        std::string out;
        NumberText::AppendFloatMember(out, v);
        return out;
    };
    auto doubleMember = [](double v) {
        std::string out;
        NumberText::AppendDoubleMember(out, v);
        return out;
    };
    // Values sit on both sides of the places where the output changes form: 9.999999e-5 and 1e-4
    // around the switch of notation, 9999999.5f, which is stored as 10000000, and the smallest
    // normal and subnormal floats.
    const float floats[] = {0.0f,
                            -0.0f,
                            1.0f,
                            -1.0f,
                            0.1f,
                            1e-5f,
                            9.999999e-5f,
                            1e-4f,
                            0.3333333f,
                            1234567.5f,
                            9999999.0f,
                            9999999.5f,
                            12345678.0f,
                            16777217.0f,
                            99999999.0f,
                            1e15f,
                            1e16f,
                            3.4028235e38f,
                            1.17549435e-38f,
                            1.4e-45f,
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
    for (float v : floats) EXPECT_EQ(floatMember(v), viaText(NumberText::FromFloat(v))) << v;
    // At fifteen digits the largest double rounds up to 1.79769313486232E+308, which lies above
    // the double range, while 1.797693134862314e308 rounds down and stays inside it. The direct
    // writer has to agree with the read-back route in both cases.
    const double doubles[] = {0.0,
                              -0.0,
                              0.1 + 0.2,
                              1e-5,
                              99999.99999999999,
                              123456789012345.6,
                              999999999999999.9,
                              1e15,
                              123456789012345678.0,
                              1.7976931348623157e308,
                              -1.7976931348623157e308,
                              1.797693134862314e308,
                              2.2250738585072014e-308,
                              4.9e-324,
                              1e-300,
                              std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN()};
    for (double v : doubles) EXPECT_EQ(doubleMember(v), viaText(NumberText::FromDouble(v))) << v;
    // Integers go out as the double they are converted to (times in milliseconds, levels, groups).
    auto integerMember = [](int64_t v) {
        std::string out;
        NumberText::AppendIntegerMember(out, v);
        return out;
    };
    // Fifteen digits is the longest integer written out in full: 999999999999999 stays,
    // 1000000000000000 becomes 1E+15. INT64_MAX has no exact double and converts to 2 to the power
    // 63.
    const int64_t integers[] = {0,
                                1,
                                -1,
                                10,
                                -100000,
                                INT32_MAX,
                                INT32_MIN,
                                1798761600000,
                                999999999999999,
                                -999999999999999,
                                1000000000000000,
                                -1000000000000000,
                                1234567890123456789,
                                INT64_MAX,
                                INT64_MIN};
    for (int64_t v : integers) EXPECT_EQ(integerMember(v), viaText(double(v))) << v;

    // Bit patterns spread over the whole range, every exponent many times.
    std::mt19937_64 random(7);
    // The fixed seed repeats the same values on each run. The limit of five is tested between
    // rounds, and one round can add up to four, so a broken writer reports eight at most.
    int differ = 0;
    for (int i = 0; i < 200000 && differ < 5; ++i) {
        const auto bits = random();
        float f;
        const auto low = uint32_t(bits);
        std::memcpy(&f, &low, sizeof f);
        double d;
        std::memcpy(&d, &bits, sizeof d);
        if (floatMember(f) != viaText(NumberText::FromFloat(f))) {
            ADD_FAILURE() << "float " << floatMember(f) << " against " << viaText(NumberText::FromFloat(f));
            ++differ;
        }
        // And values of the sizes events carry (durations, totals).
        const double duration = std::ldexp(double(bits >> 11), -53) * 1e7;
        // The upper 53 bits are scaled to a fraction below 1 and then to ten million, which gives
        // evenly spread sizes that raw bit patterns seldom hit.
        if (floatMember(float(duration)) != viaText(NumberText::FromFloat(float(duration))) ||
            doubleMember(duration) != viaText(NumberText::FromDouble(duration))) {
            ADD_FAILURE() << "duration " << doubleMember(duration);
            ++differ;
        }
        // Shifting by 0 to 63 places spreads the integers over all lengths and keeps the sign; a
        // shift of 60, for example, leaves a value from -8 to 7.
        const auto integer = int64_t(bits) >> (bits % 64);
        if (integerMember(integer) != viaText(double(integer))) {
            ADD_FAILURE() << "integer " << integer << ": " << integerMember(integer);
            ++differ;
        }
        if (doubleMember(d) != viaText(NumberText::FromDouble(d))) {
            ADD_FAILURE() << "double " << doubleMember(d) << " against " << viaText(NumberText::FromDouble(d));
            ++differ;
        }
    }
}
