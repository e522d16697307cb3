/*
 * Checks how numbers become short display text. The value is rounded to a whole number first, and
 * text of up to four characters is shown as it is. Longer text keeps one to three leading digits,
 * two decimals cut without rounding, and a suffix for the thousands tier. K, M, B and T cover the
 * first four tiers, and generated letter pairs starting at "ab" follow.
 */
#include "core/util/NumericalFormatter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using orrivex::core::NumericalFormatter;

TEST(NumericalFormatter, ShortensDoublesToThreeDigitsTwoCutDecimalsAndATier) {
    struct Case {
        double value;
        const char* text;
    };
    // With n digits the tier is (n - 1) / 3, and (n - 1) % 3 + 1 digits stand before the point.
    // For 2.5e20, n is 21, so the tier is 6 and three digits lead: "250.00". Tier 6 is the second
    // after T, hence "ac".
    const Case cases[] = {
        {0, "0"},
        {7, "7"},
        {9999, "9999"},
        {10000, "10.00K"},
        {12345, "12.34K"},
        {99999.4, "99.99K"},
        {100000, "100.00K"},
        {999999, "999.99K"},
        {999999.6, "1.00M"}, // rounding happens before shortening
        {1000000, "1.00M"},
        {1234567, "1.23M"},
        {12345678, "12.34M"},
        {123456789, "123.45M"},
        {1999999999, "1.99B"},
        {1e12, "1.00T"},
        {999999999999999.0, "999.99T"},
        {1e15, "1.00ab"},
        {1e18, "1.00ac"},
        {2.5e20, "250.00ac"},
        {1e21, "1.00ad"},
        {2e87, "2.00az"},
        {3e90, "3.00ba"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumericalFormatter::Format(c.value), c.text) << c.value;
}

TEST(NumericalFormatter, RoundsHalvesToTheEvenNeighbourBelowTenThousand) {
    EXPECT_EQ(NumericalFormatter::Format(2.5), "2");
    EXPECT_EQ(NumericalFormatter::Format(3.5), "4");
    EXPECT_EQ(NumericalFormatter::Format(0.4), "0");
    // Rounding -0.4 gives negative zero, which must still print without a minus sign.
    EXPECT_EQ(NumericalFormatter::Format(-0.4), "0");
}

TEST(NumericalFormatter, FloatsAndIntsFollowTheSameRules) {
    // The digits are 16399, and cutting gives 16.39 where rounding would give 16.40.
    EXPECT_EQ(NumericalFormatter::Format(16399.47f), "16.39K");
    EXPECT_EQ(NumericalFormatter::Format(1234567.0f), "1.23M");
    EXPECT_EQ(NumericalFormatter::Format(9999), "9999");
    EXPECT_EQ(NumericalFormatter::Format(10000), "10.00K");
    EXPECT_EQ(NumericalFormatter::Format(2147483647), "2.14B");
}

TEST(NumericalFormatter, CountsTheMinusSignAsADigit) {
    // "-1234" is five characters long and so gets shortened, although 1234 alone would not be.
    // "-999" has four and stays whole.
    EXPECT_EQ(NumericalFormatter::Format(-1234), "-1.23K");
    EXPECT_EQ(NumericalFormatter::Format(-999.0), "-999");
}

TEST(NumericalFormatter, ShowsNonFiniteValuesAsSymbolsInsteadOfCuttingTheirText) {
    EXPECT_EQ(NumericalFormatter::Format(INFINITY), "\u221E");
    EXPECT_EQ(NumericalFormatter::Format(-INFINITY), "-\u221E");
    EXPECT_EQ(NumericalFormatter::Format(std::nan("")), "NaN");
    EXPECT_EQ(NumericalFormatter::Format(HUGE_VALF), "\u221E");
}

TEST(NumericalFormatter, HugeDoublesGetLongProceduralSuffixes) {
    // 309 digits: tier 102, procedural 98 = "du".
    EXPECT_EQ(NumericalFormatter::Format(1.7976931348623157e308), "179.76du");
}

TEST(NumericalFormatter, ProceduralSuffixCountsInBaseTwentySixFromAb) {
    struct Case {
        int value;
        const char* text;
    };
    // The letters are base 26 digits with a = 0, padded to at least two: 1 is "ab", 675 is 25 * 26
    // + 25 or "zz", and 676 needs a third letter.
    const Case cases[] = {{1, "ab"},  {2, "ac"},  {25, "az"},  {26, "ba"},  {27, "bb"},
                          {51, "bz"}, {52, "ca"}, {675, "zz"}, {676, "baa"}};
    for (const auto& c : cases) EXPECT_EQ(NumericalFormatter::GetProceduralSuffix(c.value), c.text) << c.value;
}

TEST(NumericalFormatter, ReverseTurnsTheBufferAroundInPlace) {
    std::string s = "abc";
    // Comparing addresses proves that the caller's own string comes back, not a reversed copy.
    EXPECT_EQ(&NumericalFormatter::Reverse(s), &s);
    EXPECT_EQ(s, "cba");
    std::string empty;
    EXPECT_EQ(NumericalFormatter::Reverse(empty), "");
}
