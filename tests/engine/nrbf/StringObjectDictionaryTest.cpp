/*
 * Tests reading and writing a serialised dictionary from text to boxed values. The stored files
 * fix the order of entries, their types and the exact bytes written, and round trips cover values
 * at the edges of their types. Hand-written streams then show how the reader treats unusual input:
 * a value it cannot hold is left out and named, while a bad key or pair makes it refuse the whole
 * dictionary. The helpers near the end write such streams pair by pair.
 */
#include "engine/nrbf/Samples.h"
#include "engine/nrbf/RecordWriter.h"
#include "engine/nrbf/StringObjectDictionary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace orrivex::engine::nrbf;
using namespace orrivex::engine::nrbf::test;
using orrivex::engine::DateTimeKind;

// The entries are compared as a sequence, so a change of order fails as surely as a change of
// value.
TEST(StringObjectDictionary, DecodesTheSerialisersFileInEnumerationOrder) {
    auto entries = ReadStringObjectDictionary(Fixture("user_properties.bin"));
    ASSERT_TRUE(entries) << entries.Error();
    EXPECT_EQ(*entries, UserProperties());
}

// Forty entries are more than the smallest table sizes hold, so this file comes from a dictionary
// that has grown.
TEST(StringObjectDictionary, DecodesEmptyAndGrownDictionaries) {
    auto empty = ReadStringObjectDictionary(Fixture("user_properties_empty.bin"));
    ASSERT_TRUE(empty) << empty.Error();
    EXPECT_TRUE(empty->empty());
    auto many = ReadStringObjectDictionary(Fixture("user_properties_many.bin"));
    ASSERT_TRUE(many) << many.Error();
    EXPECT_EQ(*many, ManyProperties());
}

TEST(StringObjectDictionary, WritesWhatTheSerialiserWrites) {
    EXPECT_EQ(WriteStringObjectDictionary(UserProperties()), Fixture("user_properties.bin"));
    EXPECT_EQ(WriteStringObjectDictionary({}), Fixture("user_properties_empty.bin"));
    EXPECT_EQ(WriteStringObjectDictionary(ManyProperties()), Fixture("user_properties_many.bin"));
}

// The huge decimal is -(2^96 - 1), the lowest a decimal can hold. The enumeration number is signed
// even for an unsigned type, so -1 under UInt64 stands for 18446744073709551615 and must come back
// as -1.
TEST(StringObjectDictionary, RoundTripsEdgeValues) {
    const StringObjectEntries entries = {
        {"", std::string("empty key")},
        {"control", std::string("tab\tnew\nline\x01")},
        {"long", std::string(1000, 'x')},
        {"nan", std::numeric_limits<double>::quiet_NaN()},
        {"minus_zero", -0.0f},
        {"inf", -std::numeric_limits<float>::infinity()},
        {"int64_min", std::numeric_limits<int64_t>::min()},
        {"false", false},
        {"huge_decimal", *Decimal::FromText("-79228162514264337593543950335")},
        {"tiny_decimal", *Decimal::FromText("0.0000000000000000000000000001")},
        {"unsigned_enum", EnumValue{"a.Big", "lib, Version=1.0.0.0", PrimitiveType::UInt64, -1}},
        {"other_library_enum", EnumValue{"b.Small", "other", PrimitiveType::SByte, -7}},
    };
    auto back = ReadStringObjectDictionary(WriteStringObjectDictionary(entries));
    ASSERT_TRUE(back) << back.Error();
    ASSERT_EQ(back->size(), entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ((*back)[i].first, entries[i].first);
        // NaN is not equal to itself, and -0.0f equals 0.0f. Plain equality would fail on the
        // first and miss a lost sign on the second, so both are checked by their properties.
        if (entries[i].first == "nan") {
            EXPECT_TRUE(std::isnan(std::get<double>((*back)[i].second)));
        } else if (entries[i].first == "minus_zero") {
            EXPECT_TRUE(std::signbit(std::get<float>((*back)[i].second)));
        } else {
            EXPECT_EQ((*back)[i].second, entries[i].second) << entries[i].first;
        }
    }
}

// The writer does the merging, because the reader refuses a stream that has one key twice. The
// second "a" replaces the value 1 in the first place, so "a" still comes before "b".
TEST(StringObjectDictionary, AKeyGivenTwiceKeepsItsPlaceAndTakesTheLaterValue) {
    auto back =
        ReadStringObjectDictionary(WriteStringObjectDictionary({{"a", 1}, {"b", 2}, {"a", std::string("three")}}));
    ASSERT_TRUE(back) << back.Error();
    const StringObjectEntries expected = {{"a", std::string("three")}, {"b", 2}};
    EXPECT_EQ(*back, expected);
}

// The size is a prime that grows only when the table is full, to the next listed prime of at least
// twice the old size. Seven entries still fit 7, while the eighth needs at least 14 and gets 17.
// Forty entries pass 37, need at least 74 and get 89.
TEST(StringObjectDictionary, HashSizeFollowsThePlatformsGrowth) {
    struct Case {
        size_t count;
        int32_t size;
    };
    for (auto c : {Case{0, 0}, Case{1, 3}, Case{3, 3}, Case{4, 7}, Case{7, 7}, Case{8, 17}, Case{18, 37}, Case{40, 89},
                   Case{90, 197}, Case{1000, 1931}}) {
        EXPECT_EQ(DictionaryHashSize(c.count), c.size) << c.count;
    }
}

// The first two are well-formed streams with another kind of root object, while the last fails
// before any object is read. The differing messages tell these apart.
TEST(StringObjectDictionary, RefusesStreamsThatAreNotAStringObjectDictionary) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* error;
    };
    const Case cases[] = {
        {"a list", Fixture("event_log.bin"), "does not hold a dictionary"},
        {"a graph", Fixture("object_graph.bin"), "does not hold a dictionary"},
        {"garbage", "not a stream", "not a binary object stream"},
    };
    for (const Case& c : cases) {
        auto result = ReadStringObjectDictionary(c.bytes);
        ASSERT_FALSE(result) << c.what;
        EXPECT_NE(result.Error().find(c.error), std::string::npos) << c.what << ": " << result.Error();
    }
}

namespace {
// A dictionary with the bare members a reader needs and no comparer, written pair by pair.
std::string HandWrittenDictionary(const std::function<void(RecordWriter&)>& pairs, int32_t count) {
    // KeyValuePairs is the only member written. The count becomes the length of the pair array, so
    // the callback must fill exactly that many places.
    const RecordWriter::Member dict[] = {{"KeyValuePairs", BinaryType::SystemClass, PrimitiveType::None, "Pair[]"}};
    RecordWriter w;
    w.Header(1);
    w.SystemClass(1, "System.Collections.Generic.Dictionary`2[[System.String, other],[System.Object, other]]", dict);
    w.Reference(2);
    w.BinaryArrayOfSystemClass(2, count, "Pair");
    pairs(w);
    w.MessageEnd();
    return w.Take();
}

// The pair with id -3 carries the class layout and the others refer back to it, so it has to be
// written first. Each later pair needs an id of its own.
void Pair(RecordWriter& w, int32_t id, const std::function<void(RecordWriter&)>& key,
          const std::function<void(RecordWriter&)>& value) {
    const RecordWriter::Member members[] = {{"key", BinaryType::String}, {"value", BinaryType::Object}};
    if (id == -3) w.SystemClass(id, "Pair", members);
    else w.ClassWithId(id, -3);
    key(w);
    value(w);
}

// The text is captured by copy because the returned function runs after the arguments are gone.
// The id must not be used by another object in the same stream.
auto Text(int32_t id, std::string text) {
    return [id, text](RecordWriter& w) { w.String(id, text); };
}
auto Boxed(Value v) {
    return [v](RecordWriter& w) { w.Boxed(v); };
}
} // namespace

// The stream has no comparer member and names its library "other", and neither may keep the
// entries from being read.
TEST(StringObjectDictionary, AcceptsAnyComparerAndLibrarySpelling) {
    auto bytes = HandWrittenDictionary([](RecordWriter& w) { Pair(w, -3, Text(4, "k"), Boxed(int64_t(5))); }, 1);
    auto entries = ReadStringObjectDictionary(bytes);
    ASSERT_TRUE(entries) << entries.Error();
    const StringObjectEntries expected = {{"k", int64_t(5)}};
    EXPECT_EQ(*entries, expected);
}

// The platform reads a dictionary holding a null or a value of any kind; only the entries a boxed
// value cannot hold are left out, named, and the ones around them are kept in their order.
TEST(StringObjectDictionary, LeavesOutTheValuesItCannotHoldAndKeepsTheRest) {
    struct Case {
        const char* what;
        std::function<void(RecordWriter&)> value;
        const char* leftOut;
    };
    const Case cases[] = {
        {"null value", [](RecordWriter& v) { v.Nulls(1); }, "the value of \"odd\" is null"},
        {"char value", Boxed(char16_t(u'x')), "the value of \"odd\" is a Char"},
        {"date value", Boxed(orrivex::engine::DateTime(1, DateTimeKind::Utc)), "the value of \"odd\" is a DateTime"},
    };
    for (const Case& c : cases) {
        auto bytes = HandWrittenDictionary(
            [&c](RecordWriter& w) {
                Pair(w, -3, Text(4, "before"), Boxed(1));
                // The odd entry stands between two good ones, so the reader must use up its value
                // completely to find the next pair. The last entry has a text for its value, which
                // is a string record and not a boxed primitive.
                Pair(w, -5, Text(6, "odd"), c.value);
                Pair(w, -7, Text(8, "after"), Text(9, "kept"));
            },
            3);
        std::vector<std::string> leftOut;
        auto entries = ReadStringObjectDictionary(bytes, &leftOut);
        ASSERT_TRUE(entries) << c.what << ": " << entries.Error();
        const StringObjectEntries expected = {{"before", 1}, {"after", std::string("kept")}};
        EXPECT_EQ(*entries, expected) << c.what;
        // The account must hold exactly one message, so the kept entries may not be mentioned in
        // it.
        EXPECT_EQ(leftOut, std::vector<std::string>{c.leftOut}) << c.what;
        EXPECT_TRUE(ReadStringObjectDictionary(bytes)) << c.what << ": the account is optional";
    }
}

// The repeated key is written as two separate text objects, 4 and 6, so the reader has to compare
// the characters and not the ids. Pairs are numbered from zero in the messages.
TEST(StringObjectDictionary, NamesTheEntryItCannotHold) {
    struct Case {
        const char* what;
        std::function<void(RecordWriter&)> pairs;
        int32_t count;
        const char* error;
    };
    const Case cases[] = {
        {"null key",
         [](RecordWriter& w) {
             Pair(
                 w, -3, [](RecordWriter& k) { k.Nulls(1); }, Boxed(1));
         },
         1, "key of pair 0 is not a text"},
        {"null pair", [](RecordWriter& w) { w.Nulls(1); }, 1, "pair 0 of the dictionary is not a key and a value"},
        {"same key twice",
         [](RecordWriter& w) {
             Pair(w, -3, Text(4, "k"), Boxed(1));
             Pair(w, -5, Text(6, "k"), Boxed(2));
         },
         2, "\"k\" is in the dictionary twice"},
    };
    for (const Case& c : cases) {
        auto result = ReadStringObjectDictionary(HandWrittenDictionary(c.pairs, c.count));
        ASSERT_FALSE(result) << c.what;
        EXPECT_NE(result.Error().find(c.error), std::string::npos) << c.what << ": " << result.Error();
    }
}
