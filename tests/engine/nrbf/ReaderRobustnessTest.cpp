/*
 * Feeds Reader::Read broken streams and checks that it either fails with a reason or returns a
 * document whose references resolve. Two tests build their streams from tables of lambdas that
 * drive a RecordWriter, with Stream adding the header and end record and raw U8 and I32 calls
 * spelling out malformed records. The other two start from the fixtures, cutting them at each
 * length or overwriting random bytes. ExpectResolved checks those corrupted streams that still
 * decode.
 */
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/RecordWriter.h"
#include "engine/nrbf/Samples.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

using namespace orrivex::engine::nrbf;
using namespace orrivex::engine::nrbf::test;

namespace {
// Adds no framing, for cases that need a header of their own; Stream builds on it for the rest.
std::string Bytes(const std::function<void(RecordWriter&)>& body) {
    RecordWriter w;
    body(w);
    return w.Take();
}

// A header for root object 1, the body, and the end record.
std::string Stream(const std::function<void(RecordWriter&)>& body) {
    return Bytes([&](RecordWriter& w) {
        w.Header(1);
        body(w);
        w.MessageEnd();
    });
}

void Int64(RecordWriter& w, uint64_t v) {
    // Low byte first: the shift by 8 * i picks byte i, and the cast drops the bits above it.
    for (int i = 0; i < 8; ++i) w.U8(uint8_t(v >> (8 * i)));
}

// Every reference in the document resolves, as Reader promises.
void ExpectResolved(const Document& doc) {
    const auto check = [&doc](const Value& v) {
        if (const auto* ref = std::get_if<Reference>(&v)) {
            EXPECT_NE(doc.Find(ref->id), nullptr) << ref->id;
        }
    };
    check(doc.Root());
    EXPECT_NE(doc.Get(doc.Root()), nullptr);
    // Objects are found by probing ids, so one that corruption moved outside -2000 to 1999 is not
    // walked itself; a reference to it from a walked object is still looked up.
    for (int32_t id = -2000; id < 2000; ++id) {
        const Object* object = doc.Find(id);
        if (!object) continue;
        if (const auto* c = std::get_if<ClassObject>(&object->body))
            for (size_t i = 0; i < c->MemberCount(); ++i) check(c->MemberValue(i));
        if (const auto* a = std::get_if<ArrayObject>(&object->body))
            for (const Value& v : a->items) check(v);
    }
}
} // namespace

TEST(ReaderRobustness, DamagedStreamsFailWithTheReason) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* error;
    };
    // A member of type Object makes the reader expect a value record next, so whatever a case
    // writes after the class is read in that place.
    const RecordWriter::Member objectMember[] = {{"a", BinaryType::Object}};
    // The error is a fragment to be found in the full message. The cuts count bytes: the header is
    // one type byte and four 32-bit numbers, 17 in all, so 7 bytes end two into the header id, and
    // 24 keep the header and the 7-byte text record but drop the end record.
    const Case cases[] = {
        {"empty input", "", "byte 0: the data ends inside the stream header"},
        {"not a stream", "PK\x03\x04", "not a binary object stream (first byte 80)"},
        {"other version", Bytes([](RecordWriter& w) {
             // A header written by hand: type 0, root 1, header id -1, then major version 2 and
             // minor 0, which the message shows as 2.0.
             w.U8(0);
             w.I32(1);
             w.I32(-1);
             w.I32(2);
             w.I32(0);
         }),
         "unsupported stream version 2.0"},
        {"cut in the header", Stream([](RecordWriter&) {}).substr(0, 7), "ends inside the header id"},
        {"no end record", Stream([](RecordWriter& w) { w.String(1, "a"); }).substr(0, 24), "ends inside a record type"},
        {"unknown record", Stream([](RecordWriter& w) { w.U8(0x20); }), "record type 32 cannot stand on its own"},
        {"remote call record", Stream([](RecordWriter& w) { w.U8(21); }), "record type 21 cannot stand on its own"},
        {"root missing", Bytes([](RecordWriter& w) {
             // The header names 9 as root while the only object is 1, so this can fail only once
             // the whole stream has been read.
             w.Header(9);
             w.String(1, "a");
             w.MessageEnd();
         }),
         "the root object 9 is not in the stream"},
        {"dangling reference", Stream([](RecordWriter& w) {
             w.ArraySingleObject(1, 1);
             w.Reference(7);
         }),
         "reference to object 7, which the stream never defines"},
        {"reference to id zero beside a struct", Stream([](RecordWriter& w) {
             // The struct takes a negative id and the array takes 1, so id 0 stays undefined even
             // with both kinds of object present.
             w.ArraySingleObject(1, 2);
             w.SystemClass(-2, "S", {});
             w.Reference(0);
         }),
         "reference to object 0, which the stream never defines"},
        {"id used twice", Stream([](RecordWriter& w) {
             w.String(1, "a");
             w.String(1, "b");
         }),
         "object id 1 is used twice"},
        {"id zero", Stream([](RecordWriter& w) { w.String(0, "a"); }), "object id 0 is not allowed"},
        {"unknown metadata", Stream([](RecordWriter& w) { w.ClassWithId(1, 5); }),
         "class metadata 5 is not defined before its use"},
        {"unknown library", Stream([](RecordWriter& w) { w.Class(1, "C", {}, 3); }),
         "library 3 is not defined before its use"},
        {"library twice", Stream([](RecordWriter& w) {
             w.Library(2, "a");
             w.Library(2, "b");
         }),
         "library 2 is defined twice"},
        {"members past the end", Stream([](RecordWriter& w) {
             // A class record cut short after its member count: only the end record follows, so a
             // million members must be refused from the bytes left, before room is made for them.
             w.U8(4);
             w.I32(1);
             w.LengthPrefixed("C");
             w.I32(1000000);
         }),
         "1000000 members cannot fit"},
        {"six-byte length", Stream([](RecordWriter& w) {
             // The high bit of a length byte says another follows. All five 0xFF bytes have it
             // set, so the length would run into a sixth byte.
             w.U8(6);
             w.I32(1);
             for (int i = 0; i < 5; ++i) w.U8(0xFF);
             w.U8(1);
         }),
         "is out of range"},
        {"length out of range", Stream([](RecordWriter& w) {
             // Four 0xFF bytes give 28 set bits and 0x0F adds four more, making 0xFFFFFFFF, which
             // is over the largest signed 32-bit length. Unlike the case above, it ends within
             // five bytes.
             w.U8(6);
             w.I32(1);
             for (int i = 0; i < 4; ++i) w.U8(0xFF);
             w.U8(0x0F);
         }),
         "is out of range"},
        {"string past the end", Stream([](RecordWriter& w) {
             // The length promises 100 bytes, but only the letter and the end record are left.
             w.U8(6);
             w.I32(1);
             w.U8(100);
             w.U8('a');
         }),
         "ends inside a string"},
        {"negative array length", Stream([](RecordWriter& w) { w.ArraySingleString(1, -1); }),
         "an array length is negative (-1)"},
        {"rank zero", Stream([](RecordWriter& w) {
             // The fields are record type, id, shape and rank; the extra number keeps the data
             // from ending just after the rank.
             w.U8(7);
             w.I32(1);
             w.U8(0);
             w.I32(0);
         }),
         "array rank 0 is out of range"},
        {"rank 33", Stream([](RecordWriter& w) {
             // One more than the 32 dimensions a .NET array can have.
             w.U8(7);
             w.I32(1);
             w.U8(2);
             w.I32(33);
         }),
         "array rank 33 is out of range"},
        {"unknown array shape", Stream([](RecordWriter& w) {
             w.U8(7);
             w.I32(1);
             w.U8(9);
         }),
         "unknown array shape 9"},
        {"null run past the array", Stream([](RecordWriter& w) {
             w.ArraySingleObject(1, 2);
             w.Nulls(3);
         }),
         "a run of 3 nulls overruns the array's 2 elements"},
        {"empty null run", Stream([](RecordWriter& w) {
             // The run is spelled out as its record type and a count byte of 0; a run that fills
             // nothing would leave the array waiting for the same two elements.
             w.ArraySingleObject(1, 2);
             w.U8(13);
             w.U8(0);
         }),
         "an empty run of nulls"},
        {"null run in a class", Stream([&](RecordWriter& w) {
             // The class has a single member, so there is no second place for the run to fill.
             w.SystemClass(1, "C", objectMember);
             w.Nulls(2);
         }),
         "a run of nulls outside an array"},
        {"boxed kind 4", Stream([](RecordWriter& w) {
             // Record type 8 holds a boxed value, and the byte after it names the value's kind.
             w.ArraySingleObject(1, 1);
             w.U8(8);
             w.U8(4);
         }),
         "is 4, which is not a value kind"},
        {"boxed string kind", Stream([](RecordWriter& w) {
             w.ArraySingleObject(1, 1);
             w.U8(8);
             w.U8(18);
         }),
         "is 18, which is not a value kind"},
        {"member type 8", Stream([](RecordWriter& w) {
             // A class with one member, named a, whose type byte is one past the last known type,
             // 7.
             w.U8(4);
             w.I32(1);
             w.LengthPrefixed("C");
             w.I32(1);
             w.LengthPrefixed("a");
             w.U8(8);
         }),
         "unknown member type 8"},
        {"date past the end of time", Stream([](RecordWriter& w) {
             // An array of one date. The top two bits are clear and the other 62 are set, giving
             // 4611686018427387903 ticks, while the last .NET date is at 3155378975999999999.
             w.U8(15);
             w.I32(1);
             w.I32(1);
             w.U8(13);
             Int64(w, 0x3FFF'FFFF'FFFF'FFFFULL);
         }),
         "past the last date"},
        {"decimal with exponent", Stream([](RecordWriter& w) {
             // A decimal travels as text, and the exponent form is refused even though 1e5 would
             // fit the type.
             w.ArraySingleObject(1, 1);
             w.U8(8);
             w.U8(5);
             w.LengthPrefixed("1e5");
         }),
         "is not a decimal number"},
        {"broken char", Stream([](RecordWriter& w) {
             // 0xFF cannot begin a UTF-8 sequence.
             w.ArraySingleObject(1, 1);
             w.U8(8);
             w.U8(3);
             w.U8(0xFF);
         }),
         "is not a valid char"},
        {"four-byte char", Stream([](RecordWriter& w) {
             // Valid UTF-8 for U+1F600, but that takes two UTF-16 units and a char holds one.
             w.ArraySingleObject(1, 1);
             w.U8(8);
             w.U8(3);
             for (int b : {0xF0, 0x9F, 0x98, 0x80}) w.U8(uint8_t(b));
         }),
         "is not a valid char"},
        {"surrogate char", Stream([](RecordWriter& w) {
             // ED A0 80 decodes to D800, half of a surrogate pair, which UTF-8 does not allow on
             // its own.
             w.ArraySingleObject(1, 1);
             w.U8(8);
             w.U8(3);
             w.U8(0xED);
             w.U8(0xA0);
             w.U8(0x80);
         }),
         "is not a valid char"},
        {"primitive array past the end", Stream([](RecordWriter& w) {
             // 1000 elements are declared, but only four bytes and the end record follow.
             w.U8(15);
             w.I32(1);
             w.I32(1000);
             w.U8(8);
             w.I32(0);
         }),
         "1000 array elements cannot fit"},
        {"billions of nulls", Stream([](RecordWriter& w) {
             // The run matches the array's length, so the overrun check does not catch it; a few
             // bytes would ask for two billion values, and only the cap on values stops that.
             w.ArraySingleObject(1, INT32_MAX);
             w.Nulls(INT32_MAX);
         }),
         "holds more than 1048576 values"},
        {"huge rectangular array", Stream([](RecordWriter& w) {
             w.U8(7);
             w.I32(1);
             w.U8(2);
             w.I32(3);
             // Three lengths of 2^20 multiply to 2^60, whose low 32 bits are all zero, so a 32-bit
             // product would come out as 0 and slip under the cap.
             for (int i = 0; i < 3; ++i) w.I32(1 << 20);
             w.U8(2);
         }),
         "holds more than 1048576 values"},
        {"end inside an object", Stream([&](RecordWriter& w) { w.SystemClass(1, "C", objectMember); }),
         "record type 11 where a value was expected"},
        {"header inside an object", Stream([&](RecordWriter& w) {
             w.SystemClass(1, "C", objectMember);
             w.U8(0);
         }),
         "record type 0 where a value was expected"},
    };
    for (const Case& c : cases) {
        // ASSERT stops at a stream that was wrongly accepted, because the line after it reads the
        // error, which only a failed result has.
        auto result = Reader::Read(c.bytes);
        ASSERT_FALSE(result) << c.what;
        EXPECT_NE(result.Error().find(c.error), std::string::npos) << c.what << ": " << result.Error();
    }
}

// A second object under an id already taken would replace the first or leave references to the
// wrong one; the serialiser refuses such a stream, and so does the reader, whatever the two records
// are, wherever the id is kept (near ids in the table's array, far and struct ids in its hash part)
// and also when the second comes inside the first.
TEST(ReaderRobustness, AnIdDefinedTwiceIsRefusedWhereverTheSecondComes) {
    struct Case {
        const char* what;
        int32_t id;
        // Takes the id as an argument, so the bytes written and the id expected in the message
        // come from the same field.
        std::function<void(RecordWriter&, int32_t)> body;
    };
    const RecordWriter::Member objectMember[] = {{"a", BinaryType::Object}};
    const Case cases[] = {
        {"two texts", 1,
         [](RecordWriter& w, int32_t id) {
             w.String(id, "a");
             w.String(id, "b");
         }},
        {"a far id", 5000000,
         [](RecordWriter& w, int32_t id) {
             w.String(id, "a");
             w.String(id, "b");
         }},
        {"a text inside the class of its id", 1,
         [&](RecordWriter& w, int32_t id) {
             // The text arrives as the class's member value, while the class is still being read,
             // so the class must have claimed its id before its members.
             w.SystemClass(id, "C", objectMember);
             w.String(id, "x");
         }},
        {"an instance reusing the id of its layout", 2,
         [](RecordWriter& w, int32_t id) {
             // The first argument is the new object's id and the second the layout's. Naming the
             // layout again is allowed; taking its id for a new object is not.
             w.SystemClass(id, "C", {});
             w.ClassWithId(id, id);
         }},
        {"an array after a text", 3,
         [](RecordWriter& w, int32_t id) {
             w.String(id, "a");
             w.ArraySingleString(id, 0);
         }},
        {"an array of structs after a text", 4,
         [](RecordWriter& w, int32_t id) {
             // The array has no elements, so its own id is the only thing that can clash.
             w.String(id, "a");
             w.BinaryArrayOfSystemClass(id, 0, "S");
         }},
        {"two inline structs", -2,
         [](RecordWriter& w, int32_t id) {
             // The array has room for both structs, so the second is refused for its id and not
             // for its place.
             w.ArraySingleObject(1, 2);
             w.SystemClass(id, "S", {});
             w.SystemClass(id, "S", {});
         }},
        {"a struct inside the array of its id", -3,
         [](RecordWriter& w, int32_t id) {
             w.U8(16); // ArraySingleObject under a struct's id, holding a struct of that id
             w.I32(id);
             w.I32(1);
             w.SystemClass(id, "S", {});
         }},
    };
    for (const Case& c : cases) {
        const std::string bytes = Stream([&](RecordWriter& w) { c.body(w, c.id); });
        auto result = Reader::Read(bytes);
        ASSERT_FALSE(result) << c.what;
        EXPECT_NE(result.Error().find("object id " + std::to_string(c.id) + " is used twice"), std::string::npos)
            << c.what << ": " << result.Error();
    }
}

TEST(ReaderRobustness, EveryCutOfEveryFixtureFails) {
    for (const FixtureFile& file : AllFixtures()) {
        const std::string bytes = Fixture(file.name);
        // Runs from the empty input to the fixture without its last byte; the whole fixture is
        // left out, since that one should decode.
        for (size_t n = 0; n < bytes.size(); ++n) {
            auto result = Reader::Read(std::string_view(bytes).substr(0, n));
            ASSERT_FALSE(result) << file.name << " cut at " << n;
            ASSERT_FALSE(result.Error().empty());
        }
    }
}

TEST(ReaderRobustness, CorruptedFixturesDecodeOrFailButNeverBreakTheirPromises) {
    // The fixed seed, with plain remainders in place of a library distribution, gives the same
    // sequence of numbers on each run, so a failure can be repeated.
    std::mt19937 random(20240611);
    for (const FixtureFile& file : AllFixtures()) {
        const std::string original = Fixture(file.name);
        for (int round = 0; round < 400; ++round) {
            std::string bytes = original;
            const int changes = 1 + int(random() % 4);
            // Two changes may hit the same byte, and a change may write the value already there,
            // so a round can leave the stream intact. That is why decoding counts as a pass too.
            for (int i = 0; i < changes; ++i) bytes[random() % bytes.size()] = char(random() % 256);
            auto result = Reader::Read(bytes);
            if (result) {
                ExpectResolved(*result);
            } else {
                EXPECT_FALSE(result.Error().empty());
            }
        }
    }
}
