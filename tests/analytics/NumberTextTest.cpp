#include "analytics/client/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using orrivex::analytics::NumberText;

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
        EXPECT_EQ(NumberText::FromFloat(c.value), c.expected) << c.text;
        EXPECT_EQ(NumberText::General(NumberText::FromFloat(c.value), 15), c.text) << c.text;
    }
    EXPECT_TRUE(std::isnan(NumberText::FromFloat(std::numeric_limits<float>::quiet_NaN())));
    EXPECT_EQ(NumberText::FromFloat(std::numeric_limits<float>::infinity()), HUGE_VAL);
}

TEST(NumberText, DoublesAreCutToFifteenDigitsOnTheWay) {
    EXPECT_EQ(NumberText::FromDouble(0.1 + 0.2), 0.3);
    EXPECT_EQ(NumberText::FromDouble(123456789012345678.0), 1.23456789012346e17);
    EXPECT_EQ(NumberText::FromDouble(1e-5), 1e-5);
}

TEST(NumberText, ParsesItsOwnTextsAndNothingElse) {
    EXPECT_EQ(NumberText::Parse("1E-05"), 1e-5);
    EXPECT_EQ(NumberText::Parse("1.23456789012346E+17"), 1.23456789012346e17);
    EXPECT_EQ(NumberText::Parse("-0.5"), -0.5);
    EXPECT_EQ(NumberText::Parse("12.50"), 12.5);
    EXPECT_EQ(NumberText::Parse("-Infinity"), -HUGE_VAL);
    EXPECT_TRUE(std::isnan(*NumberText::Parse("NaN")));
    for (const char* bad : {"", "1,5", "inf", "nan", "0x10", "1e", " 1", "1 ", "E5", "1E+400"})
        EXPECT_FALSE(NumberText::Parse(bad)) << bad;
}
