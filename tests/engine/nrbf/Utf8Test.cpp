#include "engine/nrbf/ByteReader.h"

#include <gtest/gtest.h>

#include <string>

namespace orrivex::engine::test {

// Each byte that does not start a valid sequence becomes one U+FFFD; valid text, long runs of it
// included, comes through unchanged.
TEST(NrbfUtf8, InvalidBytesAreReplacedOneByOneAndValidTextIsKept) {
    const std::string R = "\xEF\xBF\xBD";
    const std::string longAscii = "the quick brown fox jumps over the lazy dog 0123456789";
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"", ""},
        {longAscii, longAscii},
        {"gr\xC3\xBC\xC3\x9F " + longAscii + " \xE2\x82\xAC \xF0\x9F\x8E\x81",
         "gr\xC3\xBC\xC3\x9F " + longAscii + " \xE2\x82\xAC \xF0\x9F\x8E\x81"},
        {"\xFF" + longAscii, R + longAscii},
        {longAscii + "\xFF", longAscii + R},
        {"abcdefg\x80hijklmnop", "abcdefg" + R + "hijklmnop"}, // inside the first eight bytes
        {"abcdefgh\xC3", "abcdefgh" + R},                      // cut short at the end
        {"ab\xE2\x82"
         "cdefghijk",
         "ab" + R + R + "cdefghijk"}, // a three-byte sequence cut short
        {"\xC0\x80 overlong", R + R + " overlong"},
        {"\xED\xA0\x80 surrogate", R + R + R + " surrogate"},
        {"\xF4\x90\x80\x80 beyond U+10FFFF", R + R + R + R + " beyond U+10FFFF"},
        {"\xFE\xFE\xFE\xFE\xFE\xFE\xFE\xFE\xFE", R + R + R + R + R + R + R + R + R},
        // Around the 32-byte steps of the ASCII scan: ending on a step, a bad byte just before and
        // just after one, and a sequence across one.
        {std::string(32, 'a'), std::string(32, 'a')},
        {std::string(64, 'a'), std::string(64, 'a')},
        {std::string(31, 'a') + "\x80", std::string(31, 'a') + R},
        {std::string(32, 'a') + "\x80" + std::string(40, 'b'), std::string(32, 'a') + R + std::string(40, 'b')},
        {std::string(31, 'a') + "\xC3\xA9" + std::string(33, 'b'),
         std::string(31, 'a') + "\xC3\xA9" + std::string(33, 'b')},
        {"xxxxxx\xC3\xA9"
         "ab",
         "xxxxxx\xC3\xA9"
         "ab"}, // the last eight bytes reach back over a sequence
        {"xxxxxxxxx\xFF"
         "ab",
         "xxxxxxxxx" + R + "ab"},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::nrbf::ToValidUtf8(c.in), c.out) << c.in;
}

} // namespace orrivex::engine::test
