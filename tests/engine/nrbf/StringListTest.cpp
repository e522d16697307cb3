/*
 * Tests reading and writing a serialised list of texts. Stored files fix both directions: decoding
 * must give the sample items and writing must give the same bytes. Streams written by hand then
 * cover what the writer does not produce, such as stale items, bad counts and repeated references.
 * The list object holds a count and a reference to a backing array that may be longer than the
 * count, and most checks turn on that difference.
 */
#include "engine/nrbf/RecordWriter.h"
#include "engine/nrbf/Samples.h"
#include "engine/nrbf/StringList.h"

#include <gtest/gtest.h>

using namespace orrivex::engine::nrbf;
using namespace orrivex::engine::nrbf::test;

TEST(StringList, DecodesTheSerialisersFiles) {
    struct Case {
        const char* file;
        std::vector<std::string> items;
    };
    const Case cases[] = {
        {"event_log.bin", EventLog()},
        {"event_log_empty.bin", {}},
        {"event_log_many.bin", LongEventLog()},
    };
    for (const Case& c : cases) {
        auto items = ReadStringList(Fixture(c.file));
        ASSERT_TRUE(items) << c.file << ": " << items.Error();
        EXPECT_EQ(*items, c.items) << c.file;
    }
}

TEST(StringList, WritesWhatTheSerialiserWrites) {
    EXPECT_EQ(WriteStringList(EventLog()), Fixture("event_log.bin"));
    EXPECT_EQ(WriteStringList({}), Fixture("event_log_empty.bin"));
    EXPECT_EQ(WriteStringList(LongEventLog()), Fixture("event_log_many.bin"));
}

// The lengths lie on and beside the points where the backing array doubles, which changes the
// number of nulls at its end. For example, 256 items leave none, 257 leave 512 - 257 = 255, and
// 513 leave 1024 - 513 = 511, too many for a one-byte count.
TEST(StringList, RoundTripsEveryLengthAroundTheGrowthSteps) {
    for (size_t n : {1, 3, 4, 5, 8, 9, 255, 256, 257, 260, 513}) {
        std::vector<std::string> items;
        // Item i is i copies of one letter, or empty when i is a multiple of 7. In the longer
        // lists the texts pass 127 bytes, where the length prefix takes a second byte.
        for (size_t i = 0; i < n; ++i) items.push_back(i % 7 == 0 ? std::string() : std::string(i, char('a' + i % 26)));
        auto back = ReadStringList(WriteStringList(items));
        ASSERT_TRUE(back) << n << ": " << back.Error();
        EXPECT_EQ(*back, items) << n;
    }
}

// Capacity starts at 4 and doubles until the count fits: 5 items need 8, and 600 pass 512 and need
// 1024. An empty list has no capacity at all.
TEST(StringList, CapacityFollowsThePlatformsGrowth) {
    struct Case {
        size_t count;
        int32_t capacity;
    };
    for (auto c : {Case{0, 0}, Case{1, 4}, Case{4, 4}, Case{5, 8}, Case{600, 1024}})
        EXPECT_EQ(ListCapacity(c.count), c.capacity);
}

namespace {
// Writes the list as object 1, its array as object 2 and the texts from id 3 on. The size is
// independent of the items, so a test can make the two disagree.
std::string HandWrittenList(int32_t size, const std::vector<std::string>& items, size_t nulls, bool withItems = true) {
    const RecordWriter::Member members[] = {{"_items", BinaryType::StringArray},
                                            {"_size", BinaryType::Primitive, PrimitiveType::Int32}};
    RecordWriter w;
    w.Header(1);
    w.SystemClass(1, "System.Collections.Generic.List`1[[System.String, other]]", members);
    if (withItems) w.Reference(2);
    else w.Nulls(1);
    // The class record already declares this member as Int32, so the number follows without a type
    // of its own.
    w.Raw(size);
    if (withItems) {
        w.ArraySingleString(2, int32_t(items.size() + nulls));
        int32_t id = 3;
        for (const auto& item : items) w.String(id++, item);
        w.Nulls(nulls);
    }
    w.MessageEnd();
    return w.Take();
}
} // namespace

// The array has five places, two texts and three nulls, but the count is 1. The second text is
// what a removed item can leave behind, and it must not be returned.
TEST(StringList, ReadsOnlyTheCountedItemsOfTheArray) {
    auto items = ReadStringList(HandWrittenList(1, {"kept", "stale"}, 3));
    ASSERT_TRUE(items) << items.Error();
    EXPECT_EQ(*items, std::vector<std::string>{"kept"});
}

// A null is refused only when the count covers it: here item 1, counted from zero, is within a
// count of 2. A missing array is refused even when the count is 0.
TEST(StringList, RefusesListsWhoseCountOrItemsDoNotFit) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* error;
    };
    const Case cases[] = {
        {"count past the array", HandWrittenList(3, {"a", "b"}, 0), "counts 3 items but its array holds 2"},
        {"negative count", HandWrittenList(-1, {"a"}, 0), "counts -1 items"},
        {"null item", HandWrittenList(2, {"a"}, 1), "item 1 of the list is not a text"},
        {"no array", HandWrittenList(0, {}, 0, false), "no items array"},
        {"a dictionary", Fixture("user_properties.bin"), "does not hold a list"},
    };
    for (const Case& c : cases) {
        auto result = ReadStringList(c.bytes);
        ASSERT_FALSE(result) << c.what;
        EXPECT_NE(result.Error().find(c.error), std::string::npos) << c.what << ": " << result.Error();
    }
}

// The serialiser writes a text once and refers back to it wherever the same text object recurs: every
// item that refers to it reads the text, also after an earlier item took it.
TEST(StringList, ItemsReferringToOneTextAllReadIt) {
    const RecordWriter::Member members[] = {{"_items", BinaryType::StringArray},
                                            {"_size", BinaryType::Primitive, PrimitiveType::Int32}};
    RecordWriter w;
    w.Header(1);
    w.SystemClass(1, "System.Collections.Generic.List`1[[System.String, other]]", members);
    w.Reference(2);
    w.Raw(int32_t(5));
    // The five items are text 3, a reference to it, the empty text 4, a reference to that, and
    // text 3 again.
    w.ArraySingleString(2, 5);
    w.String(3, "shared text, long enough to live outside the string itself");
    w.Reference(3);
    w.String(4, "");
    w.Reference(4);
    w.Reference(3);
    w.MessageEnd();
    auto items = ReadStringList(w.Bytes());
    ASSERT_TRUE(items) << items.Error();
    const std::string shared = "shared text, long enough to live outside the string itself";
    EXPECT_EQ(*items, (std::vector<std::string>{shared, shared, "", "", shared}));
}
