#include "core/util/NaturalSortComparer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using orrivex::core::util::NaturalSortComparer;

TEST(NaturalSortComparer, OrdersEmbeddedNumbersByValue) {
    std::vector<std::string> names{"Lightmap-10_comp", "Lightmap-2_comp", "Lightmap-1_comp", "Lightmap-0_comp"};
    NaturalSortComparer ascending(true);
    std::sort(names.begin(), names.end(), std::ref(ascending));
    EXPECT_EQ(names,
              (std::vector<std::string>{"Lightmap-0_comp", "Lightmap-1_comp", "Lightmap-2_comp", "Lightmap-10_comp"}));

    NaturalSortComparer descending(false);
    std::sort(names.begin(), names.end(), std::ref(descending));
    EXPECT_EQ(names.front(), "Lightmap-10_comp");
}

TEST(NaturalSortComparer, ComparesPartsAsTheRulesSay) {
    struct Case {
        const char* x;
        const char* y;
        int result;
    };
    const Case cases[] = {
        {"a2", "a10", -1},
        {"a10", "a2", 1},
        {"same", "same", 0},
        {"a 2", "a2", 0},   // blanks do not count
        {"a01", "a1", 0},   // numerically equal digit runs end the comparison
        {"abc", "abd", -1}, // plain text compares as text
        {"a", "a1", 1},     // fewer parts sort after
        {"a1", "a", -1},
        {"a1b", "a1", 1},            // "a1b" splits to a,1,b and "a1" to a,1,"": b against empty
        {"x99999999999", "x100", 1}, // too long for an int: compared as text ("9" > "1")
        {"", "a", -1},
    };
    NaturalSortComparer cmp;
    for (const auto& c : cases) EXPECT_EQ(cmp.Compare(c.x, c.y), c.result) << c.x << " vs " << c.y;

    NaturalSortComparer descending(false);
    EXPECT_EQ(descending.Compare("a2", "a10"), 1);
}

TEST(NaturalSortComparer, GivesTheSameAnswersAfterTheCacheIsDropped) {
    NaturalSortComparer cmp;
    EXPECT_EQ(cmp.Compare("t9", "t10"), -1);
    cmp.Dispose();
    EXPECT_EQ(cmp.Compare("t9", "t10"), -1);
}
