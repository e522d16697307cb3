/*
 * Tests the reader of binary object streams in two ways. The fixture-based tests decode one stored
 * object graph and look up its members by name, while the plain tests build small streams record
 * by record, so that record kinds and limits can be reached directly. In both, the reader gives
 * either a document or an error text. Objects, arrays and texts are then fetched from that
 * document through the Values that stand for them, so it has to outlive what is fetched.
 */
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/RecordWriter.h"
#include "engine/nrbf/Samples.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>

using namespace orrivex::engine::nrbf;
using namespace orrivex::engine::nrbf::test;
using orrivex::engine::DateTimeKind;
using Time = orrivex::engine::DateTime;
using Span = orrivex::engine::TimeSpan;

namespace {
// A new fixture object is made for each test, so each one decodes the graph afresh. The lookup
// helpers return references and therefore cannot use the ASSERT macros, which need a void
// function. They record a failure with EXPECT and hand back a static empty object, so the test
// goes on without following a null pointer.
class ObjectGraph : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so the tests can use root without
    // checking it. The root is looked up after the result is moved into doc, which ties the
    // pointer to the document that lives as long as the test.
    void SetUp() override {
        auto result = Reader::Read(Fixture("object_graph.bin"));
        ASSERT_TRUE(result) << result.Error();
        doc = std::move(*result);
        root = doc.GetClass(doc.Root());
        ASSERT_NE(root, nullptr);
    }

    const Value& M(const ClassObject& c, const char* name) {
        const Value* v = c.Member(name);
        EXPECT_NE(v, nullptr) << name;
        static const Value none;
        return v ? *v : none;
    }
    const Value& M(const char* name) { return M(*root, name); }
    // The fallback object is built with the address of the empty layout, so the layout is static
    // too and declared before it.
    const ClassObject& C(const Value& v) {
        const ClassObject* c = doc.GetClass(v);
        EXPECT_NE(c, nullptr);
        static const ClassLayout empty;
        static const ClassObject none(&empty, {});
        return c ? *c : none;
    }
    const ArrayObject& A(const Value& v) {
        const ArrayObject* a = doc.GetArray(v);
        EXPECT_NE(a, nullptr);
        static const ArrayObject none;
        return a ? *a : none;
    }

    Document doc;
    const ClassObject* root = nullptr;
};
} // namespace

// Value is a variant, so equality needs the same alternative as well as the same number: an
// int32_t of 200 would not match the uint8_t expected for unsignedByte. The expected values are
// therefore cast to the exact type.
TEST_F(ObjectGraph, DecodesEveryPrimitiveKind) {
    EXPECT_EQ(root->Name(), "orrivex.fixtures.Everything");
    EXPECT_EQ(root->Library(), FixtureLibrary);
    EXPECT_EQ(M("flag"), Value(true));
    EXPECT_EQ(M("unsignedByte"), Value(uint8_t(200)));
    EXPECT_EQ(M("signedByte"), Value(int8_t(-5)));
    EXPECT_EQ(M("letter"), Value(char16_t(0xE9)));
    EXPECT_EQ(M("shortValue"), Value(int16_t(-300)));
    EXPECT_EQ(M("unsignedShort"), Value(uint16_t(60000)));
    EXPECT_EQ(M("intValue"), Value(int32_t(-70000)));
    EXPECT_EQ(M("unsignedInt"), Value(uint32_t(4000000000u)));
    // This is -1099511627776, which needs more than 32 bits, so a reader that kept only the low
    // half would fail here.
    EXPECT_EQ(M("longValue"), Value(-(int64_t(1) << 40)));
    EXPECT_EQ(M("unsignedLong"), Value(std::numeric_limits<uint64_t>::max()));
    EXPECT_EQ(M("single"), Value(1.25f));
    EXPECT_EQ(M("real"), Value(-2.5e100));
    EXPECT_EQ(M("money"), Value(*Decimal::FromText("-123.456")));
    EXPECT_EQ(M("span"), Value(Span::FromMinutes(-90.5)));
    EXPECT_EQ(*doc.GetString(M("text")), "h\u00e9llo \u2713");
    // The member exists and holds null. A member absent from the class would instead make M report
    // a failure.
    EXPECT_EQ(M("missing"), Value(Null{}));
    EXPECT_EQ(M("boxedSingle"), Value(3.5f));
}

// Ticks and kind are compared one by one, so a failure shows which half was lost. The get_if check
// comes first because the comparisons go through the pointer.
TEST_F(ObjectGraph, KeepsTheKindOfEachDateTime) {
    struct Case {
        const char* member;
        Time expected;
    };
    for (const Case& c : {Case{"utcTime", Time(2020, 1, 2, 3, 4, 5, DateTimeKind::Utc)},
                          Case{"localTime", Time(2021, 6, 7, 8, 9, 10, DateTimeKind::Local)},
                          Case{"plainTime", Time(2022, 1, 1, 0, 0, 0, DateTimeKind::Unspecified)}}) {
        const auto* t = std::get_if<Time>(&M(c.member));
        ASSERT_NE(t, nullptr) << c.member;
        EXPECT_EQ(t->Ticks(), c.expected.Ticks()) << c.member;
        EXPECT_EQ(t->Kind(), c.expected.Kind()) << c.member;
    }
}

// An enumeration arrives as an object whose number sits in a member called value__, and a struct
// as an object with its fields. Boxed and unboxed forms must decode alike, hence the loop over
// both points. The boxed enumeration holds 1 << 40, which only a 64-bit underlying type can carry.
TEST_F(ObjectGraph, DecodesStructsAndEnumerationsAsClassInstances) {
    const ClassObject& mode = C(M("mode"));
    EXPECT_EQ(mode.Name(), "orrivex.fixtures.FixtureMode");
    EXPECT_EQ(M(mode, "value__"), Value(int32_t(2)));
    EXPECT_EQ(M(C(M("boxedEnum")), "value__"), Value(int64_t(1) << 40));
    for (const char* member : {"point", "boxedPoint"}) {
        const ClassObject& point = C(M(member));
        EXPECT_EQ(point.Name(), "orrivex.fixtures.Point") << member;
        EXPECT_EQ(M(point, "x"), Value(int32_t(1))) << member;
        EXPECT_EQ(M(point, "y"), Value(int32_t(2))) << member;
    }
    const ArrayObject& points = A(M("points"));
    EXPECT_EQ(points.element.type, BinaryType::Class);
    EXPECT_EQ(points.element.typeName, "orrivex.fixtures.Point");
    EXPECT_EQ(points.element.library, FixtureLibrary);
    ASSERT_EQ(points.items.size(), 2u);
    EXPECT_EQ(M(C(points.items[1]), "x"), Value(int32_t(0)));
}

TEST_F(ObjectGraph, DecodesEveryArrayShape) {
    const ArrayObject& objects = A(M("objects"));
    ASSERT_EQ(objects.items.size(), 8u);
    EXPECT_EQ(objects.items[0], Value(int32_t(1)));
    EXPECT_EQ(*doc.GetString(objects.items[1]), "x");
    // Indices 2 to 4 are neighbouring nulls. A run of nulls has to fill one place for each null,
    // or the later items would move forward.
    for (size_t i : {2, 3, 4, 7}) EXPECT_EQ(objects.items[i], Value(Null{})) << i;

    const ArrayObject& texts = A(M("texts"));
    EXPECT_EQ(texts.element.type, BinaryType::String);
    ASSERT_EQ(texts.items.size(), 300u);
    EXPECT_EQ(*doc.GetString(texts.items.front()), "first");
    EXPECT_EQ(*doc.GetString(texts.items.back()), "last");
    // The 300 items are one text, 298 nulls and one text. A run of 298 does not fit a one-byte
    // count, so this reaches the null record with a 32-bit count.
    EXPECT_EQ(std::count(texts.items.begin(), texts.items.end(), Value(Null{})), 298);

    const ArrayObject& jagged = A(M("jagged"));
    EXPECT_TRUE(jagged.jagged);
    ASSERT_EQ(jagged.items.size(), 3u);
    EXPECT_EQ(A(jagged.items[0]).items, std::vector<Value>{int32_t(1)});
    EXPECT_EQ(jagged.items[1], Value(Null{}));
    EXPECT_EQ(A(jagged.items[2]).items, (std::vector<Value>{int32_t(2), int32_t(3)}));

    const ArrayObject& grid = A(M("grid"));
    // A rectangular array is kept as one flat list beside its lengths, with the last index moving
    // fastest. With lengths 2 and 3, element [1][0] is at 1 * 3 + 0 = 3, which holds 4.
    EXPECT_EQ(grid.lengths, (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(grid.items, (std::vector<Value>{int32_t(1), int32_t(2), int32_t(3), int32_t(4), int32_t(5), int32_t(6)}));

    EXPECT_EQ(A(M("raw")).items, (std::vector<Value>{uint8_t(0), uint8_t(1), uint8_t(254), uint8_t(255)}));
    EXPECT_EQ(A(M("reals")).items, (std::vector<Value>{0.5, -1.0}));
}

// The two nodes name each other as next, so neither can be completed before the other is known.
// The links are checked by comparing the Values themselves, not the contents of the nodes.
TEST_F(ObjectGraph, ResolvesForwardSharedAndCyclicReferences) {
    const ArrayObject& nodes = A(M("nodes"));
    ASSERT_EQ(nodes.items.size(), 3u);
    const Value& two = nodes.items[0];
    const Value& one = nodes.items[1];
    EXPECT_EQ(*doc.GetString(M(C(one), "name")), "one");
    EXPECT_EQ(*doc.GetString(M(C(two), "name")), "two");
    EXPECT_EQ(M(C(one), "next"), two);
    EXPECT_EQ(M(C(two), "next"), one);
    EXPECT_EQ(A(M(C(two), "numbers")).items.size(), 3u);
    // The same node is held by the object array and by the list's backing array.
    EXPECT_EQ(A(M("objects")).items[5], one);
    const ClassObject& list = C(M("nodeList"));
    EXPECT_EQ(M(list, "_size"), Value(int32_t(1)));
    EXPECT_EQ(A(M(list, "_items")).items[0], one);
}

namespace {
// Wraps the body's records between the header and the end record. The body must write an object
// with the id given as root, which is 1 unless the caller says otherwise.
std::string Stream(const std::function<void(RecordWriter&)>& body, int32_t root = 1) {
    RecordWriter w;
    w.Header(root);
    body(w);
    w.MessageEnd();
    return w.Take();
}
} // namespace

// These two class records list member names but no member types, so each member value must be a
// record that tells its own type. That is why the numbers and flags are written boxed.
TEST(Reader, ReadsClassRecordsWithoutMemberTypes) {
    const auto bytes = Stream([](RecordWriter& w) {
        w.ArraySingleObject(1, 3);
        w.U8(uint8_t(RecordType::SystemClassWithMembers));
        w.I32(2);
        w.LengthPrefixed("Sys");
        w.I32(2);
        w.LengthPrefixed("a");
        w.LengthPrefixed("b");
        w.Boxed(int32_t(7));
        w.String(3, "three");
        // The library record stands between two array items and must not be counted as one. It
        // comes before the class that names it by id 4.
        w.Library(4, "Lib");
        w.U8(uint8_t(RecordType::ClassWithMembers));
        w.I32(5);
        w.LengthPrefixed("Own");
        w.I32(1);
        w.LengthPrefixed("c");
        w.I32(4);
        w.Boxed(true);
        // Object 6 borrows the name and members of object 2 and brings only its own values: null
        // for a, and a reference to text 3 for b.
        w.ClassWithId(6, 2);
        w.Nulls(1);
        w.Reference(3);
    });
    auto doc = Reader::Read(bytes);
    ASSERT_TRUE(doc) << doc.Error();
    const ArrayObject* items = doc->GetArray(doc->Root());
    ASSERT_NE(items, nullptr);
    const ClassObject* sys = doc->GetClass(items->items[0]);
    const ClassObject* own = doc->GetClass(items->items[1]);
    const ClassObject* again = doc->GetClass(items->items[2]);
    ASSERT_TRUE(sys && own && again);
    EXPECT_EQ(*sys->Member("a"), Value(int32_t(7)));
    EXPECT_EQ(*doc->GetString(*sys->Member("b")), "three");
    EXPECT_EQ(own->Library(), "Lib");
    EXPECT_EQ(*own->Member("c"), Value(true));
    EXPECT_EQ(again->Name(), "Sys");
    EXPECT_EQ(*doc->GetString(*again->Member("b")), "three");
}

// Array i holds array i + 1 as its only item and the innermost holds a null. Sixty levels are
// accepted, while 100000 must come back as an error instead of using up the call stack.
TEST(Reader, NestingWithinTheLimitIsFineAndBeyondItFailsCleanly) {
    const auto nested = [](int depth) {
        return Stream([depth](RecordWriter& w) {
            for (int i = 1; i <= depth; ++i) w.ArraySingleObject(i, 1);
            w.Nulls(1);
        });
    };
    EXPECT_TRUE(Reader::Read(nested(60)));
    auto deep = Reader::Read(nested(100000));
    ASSERT_FALSE(deep);
    EXPECT_NE(deep.Error().find("nested more than 64 deep"), std::string::npos) << deep.Error();
}

TEST(Reader, TheValueLimitBoundsWhatAStreamMayHold) {
    const std::string bytes = Fixture("event_log_many.bin");
    EXPECT_TRUE(Reader::Read(bytes));
    // The file holds only 600 texts, but its backing array has 1024 places. The 424 nulls at the
    // end have to count as values for the limit of 1000 to be passed.
    auto limited = Reader::Read(bytes, ReaderLimits{.maxValues = 1000});
    ASSERT_FALSE(limited);
    EXPECT_NE(limited.Error().find("more than 1000 values"), std::string::npos) << limited.Error();
}
