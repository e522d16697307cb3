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

// Ids whose unkeyed hashes share their low 17 bits would all start at one slot of any table up to
// 2^17 slots: each insertion would walk past all the others (a stream of 32,000 such texts took 2 s
// to read instead of 10 ms). The hash is keyed per process, so such ids spread like any others.
TEST(NrbfIdTable, IdsChosenToCollideInTheHashStillSpread) {
    // The inverse of the hash's finaliser without its key.
    const auto unXorShift = [](uint32_t h, int shift) {
        uint32_t r = h;
        for (int i = 0; i < 32 / shift + 1; ++i) r = h ^ (r >> shift);
        return r;
    };
    const auto inverse = [&](uint32_t h) {
        h = unXorShift(h, 16);
        h *= 0x7ED1B41Du; // the inverse of 0xC2B2AE35 modulo 2^32
        h = unXorShift(h, 13);
        h *= 0xA5CB9243u; // the inverse of 0x85EBCA6B
        return unXorShift(h, 16);
    };
    ASSERT_EQ(0xC2B2AE35u * 0x7ED1B41Du, 1u);
    ASSERT_EQ(0x85EBCA6Bu * 0xA5CB9243u, 1u);
    IdTable table;
    size_t inserted = 0;
    for (uint32_t k = 1; inserted < 4000; ++k) {
        const auto id = int32_t(inverse(k << 17));
        if (id <= 100000 && id >= 0) continue; // keeps them out of the table's array
        ASSERT_TRUE(table.Insert(id, uint32_t(inserted))) << id;
        ++inserted;
    }
    EXPECT_LT(table.LongestProbe(), 200u);
}
