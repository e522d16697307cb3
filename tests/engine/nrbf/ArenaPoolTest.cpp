#include "engine/nrbf/Arena.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/RecordWriter.h"
#include "engine/nrbf/Samples.h"
#include "engine/nrbf/StringList.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

using namespace orrivex::engine::nrbf;
using namespace orrivex::engine::nrbf::test;

namespace {
// Every object reachable from the root is in both documents under the same id with the same body
// (the ids being the same, equal references name the same objects).
void ExpectSameDocument(const Document& expected, const Document& actual, const std::string& what) {
    ASSERT_EQ(expected.Root(), actual.Root()) << what;
    ASSERT_EQ(expected.ObjectCount(), actual.ObjectCount()) << what;
    std::vector<Value> pending = {expected.Root()};
    std::unordered_set<int32_t> seen;
    while (!pending.empty()) {
        const Value value = pending.back();
        pending.pop_back();
        const auto* ref = std::get_if<Reference>(&value);
        if (!ref || !seen.insert(ref->id).second) continue;
        const Object* e = expected.Find(ref->id);
        const Object* a = actual.Find(ref->id);
        ASSERT_NE(e, nullptr) << what;
        ASSERT_NE(a, nullptr) << what << ": object " << ref->id;
        ASSERT_EQ(e->body.index(), a->body.index()) << what << ": object " << ref->id;
        if (const auto* text = std::get_if<std::string>(&e->body)) {
            EXPECT_EQ(*text, std::get<std::string>(a->body)) << what;
        } else if (const auto* c = std::get_if<ClassObject>(&e->body)) {
            const auto& other = std::get<ClassObject>(a->body);
            EXPECT_EQ(c->Name(), other.Name()) << what;
            EXPECT_EQ(c->Library(), other.Library()) << what;
            ASSERT_EQ(c->MemberCount(), other.MemberCount()) << what;
            for (size_t i = 0; i < c->MemberCount(); ++i) {
                EXPECT_EQ(c->MemberName(i), other.MemberName(i)) << what;
                EXPECT_EQ(c->MemberValue(i), other.MemberValue(i)) << what << ": " << c->MemberName(i);
                pending.push_back(c->MemberValue(i));
            }
        } else {
            const auto& x = std::get<ArrayObject>(e->body);
            const auto& y = std::get<ArrayObject>(a->body);
            EXPECT_EQ(x.element.type, y.element.type) << what;
            EXPECT_EQ(x.element.typeName, y.element.typeName) << what;
            EXPECT_EQ(x.lengths, y.lengths) << what;
            EXPECT_EQ(x.lowerBounds, y.lowerBounds) << what;
            EXPECT_EQ(x.jagged, y.jagged) << what;
            EXPECT_EQ(x.items, y.items) << what;
            pending.insert(pending.end(), x.items.begin(), x.items.end());
        }
    }
}

// A list of many texts and a long array of numbers: a document spread over many chunks of the
// pool, one of them larger than the usual size.
std::string LargeStream(int texts, int numbers) {
    RecordWriter w;
    w.Header(1);
    w.ArraySingleObject(1, 2);
    w.ArraySingleString(2, texts);
    for (int i = 0; i < texts; ++i) w.String(10 + i, "text number " + std::to_string(i) + " of the long list");
    w.U8(15); // ArraySinglePrimitive of Int32
    w.I32(3);
    w.I32(numbers);
    w.U8(8);
    for (int i = 0; i < numbers; ++i) w.I32(i * 7);
    w.MessageEnd();
    return w.Take();
}
} // namespace

// Chunks come back from a dropped document with its objects, values and table still in them; a
// later read of another file must not see any of that. Each fixture is read once from fresh
// memory and kept, then again after a larger document has been read and dropped (so from its
// chunks), also while the previous document is still alive.
TEST(NrbfArenaPool, ASecondReadOfAnotherFileIsRightFromReusedChunks) {
    std::vector<std::pair<std::string, Document>> fresh;
    for (const FixtureFile& file : AllFixtures()) {
        ArenaPool::Trim();
        auto doc = Reader::Read(Fixture(file.name));
        ASSERT_TRUE(doc) << file.name << ": " << doc.Error();
        fresh.emplace_back(file.name, std::move(*doc));
    }
    ArenaPool::Trim();
    ASSERT_TRUE(Reader::Read(LargeStream(3000, 20000)));
    ASSERT_GT(ArenaPool::Statistics().keptBytes, size_t(1) << 20);

    std::optional<Document> previous;
    for (int round = 0; round < 2; ++round) {
        for (const auto& [name, expected] : fresh) {
            const uint64_t reusedBefore = ArenaPool::Statistics().reused;
            auto doc = Reader::Read(Fixture(name));
            ASSERT_TRUE(doc) << name << ": " << doc.Error();
            EXPECT_GT(ArenaPool::Statistics().reused, reusedBefore) << name;
            ExpectSameDocument(expected, *doc, name);
            if (round == 1) previous = std::move(*doc); // the next read while this one lives
        }
    }
    // The texts the list reader hands out are the caller's, whatever happens to the pool.
    auto items = ReadStringList(Fixture("event_log_many.bin"));
    ASSERT_TRUE(items) << items.Error();
    ASSERT_TRUE(Reader::Read(LargeStream(3000, 20000)));
    ArenaPool::Trim();
    EXPECT_EQ(*items, LongEventLog());
}

// A document much larger than the pool's cap gives back to the C library what the cap leaves, and
// the pool still serves the next read.
TEST(NrbfArenaPool, KeepsNoMoreThanItsCapAfterALargeRead) {
    ArenaPool::Trim();
    const uint64_t freedBefore = ArenaPool::Statistics().freed;
    {
        auto doc = Reader::Read(LargeStream(40000, 200000));
        ASSERT_TRUE(doc) << doc.Error();
        const ArrayObject* numbers = doc->GetArray(Value(Reference{3}));
        ASSERT_NE(numbers, nullptr);
        ASSERT_EQ(numbers->items.size(), 200000u);
        EXPECT_EQ(numbers->items[199999], Value(int32_t(199999 * 7)));
    }
    const ArenaPool::Stats after = ArenaPool::Statistics();
    EXPECT_LE(after.keptBytes, ArenaPool::Cap);
    EXPECT_GT(after.freed, freedBefore);
    auto again = ReadStringList(Fixture("event_log_many.bin"));
    ASSERT_TRUE(again) << again.Error();
    EXPECT_EQ(*again, LongEventLog());
}
