#include "engine/nrbf/IdTable.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

using orrivex::engine::nrbf::IdTable;

// Ids near the start go to the table's array, far and negative ones to its hash part, and an id can
// move from one side of that line to the other as the table fills: every id must still be found
// once, whichever side holds it, and refused a second time.
TEST(NrbfIdTable, FindsEveryIdOnceWhereverItIsKept) {
    const std::vector<int32_t> orders[] = {
        {1, 2, 3, 4, 5, 6, 7, 8},
        {-1, -2, 3, 1, 2, -3},
        {500, 1, 2, 3, 400, 4, 300}, // far ids first, then the array grows past them
        {INT32_MAX, INT32_MIN, 1, -1, 1000000, 65, 64, 63},
    };
    for (const auto& order : orders) {
        IdTable table;
        for (size_t i = 0; i < order.size(); ++i) ASSERT_TRUE(table.Insert(order[i], uint32_t(i))) << order[i];
        for (int filler = 1; filler <= 600; ++filler)
            table.Insert(filler, uint32_t(1000 + filler)); // grows the array past the far ids
        for (size_t i = 0; i < order.size(); ++i) {
            EXPECT_EQ(table.Find(order[i]), uint32_t(i)) << order[i];
            EXPECT_FALSE(table.Insert(order[i], 7)) << order[i];
            EXPECT_EQ(table.Find(order[i]), uint32_t(i)) << order[i];
        }
        EXPECT_EQ(table.Find(0), IdTable::Missing);
        EXPECT_FALSE(table.Insert(0, 1));
        EXPECT_EQ(table.Find(-123456), IdTable::Missing);
    }
}

TEST(NrbfIdTable, AgreesWithAMapOverRandomIdsAndReplacements) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int32_t> near(-300, 3000), any(INT32_MIN, INT32_MAX);
    IdTable table;
    std::map<int32_t, uint32_t> expected;
    for (uint32_t i = 0; i < 20000; ++i) {
        const int32_t id = i % 3 == 0 ? any(random) : near(random);
        if (id == 0) continue;
        if (i % 5 == 0) {
            table.Assign(id, i);
            expected[id] = i;
        } else {
            EXPECT_EQ(table.Insert(id, i), expected.emplace(id, i).second) << id;
        }
    }
    EXPECT_EQ(table.Size(), expected.size());
    for (const auto& [id, position] : expected) EXPECT_EQ(table.Find(id), position) << id;
}
