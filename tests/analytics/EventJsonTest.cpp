#include "analytics/client/EventJson.h"

#include <gtest/gtest.h>

using orrivex::analytics::EventJson;
using orrivex::analytics::EventObject;

namespace {
std::string Quoted(std::string_view text) {
    std::string out;
    EventJson::AppendString(out, text);
    return out;
}
} // namespace

TEST(EventJson, EscapesPerCodeUnitAndLeavesOtherTextAsItIs) {
    struct Case {
        std::string text;
        std::string written;
    } cases[] = {
        {"plain", R"("plain")"},
        {"a\"b\\c\td\x01", R"("a\"b\\c\td\u0001")"},
        {"\n\r\b\f", R"("\n\r\b\f")"},
        {std::string("\x00\x1F", 2), R"("\u0000\u001F")"},
        {"\x0B\x1B", R"("\u000B\u001B")"},
        {"\x7F/<>'", "\"\x7F/<>'\""},
        // Non-ASCII is sent as it is, a character outside the BMP (a surrogate pair) included.
        {"\xC3\xA9\xE2\x88\x9E\xE2\x80\xA8\xF0\x9F\x98\x80", "\"\xC3\xA9\xE2\x88\x9E\xE2\x80\xA8\xF0\x9F\x98\x80\""},
        // Bytes that are not UTF-8 (a lone surrogate, a stray byte, a cut sequence, an overlong
        // form) become U+FFFD each.
        {"a\xED\xA0\x80z", "\"a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDz\""},
        {"\xFF", "\"\xEF\xBF\xBD\""},
        {"\xE2\x88", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
    };
    for (const auto& c : cases) EXPECT_EQ(Quoted(c.text), c.written) << c.written;
}

TEST(EventJson, WritesACompactObjectInMemberOrder) {
    EventObject event;
    event.Set("type", std::string("screen"));
    event.Set("time", 1799143200000.0);
    event.Set("x\"y", 0.5);
    event.Set("ratio", 1e-5);
    event.Set("type", std::string("button")); // keeps its first place
    EXPECT_EQ(EventJson::Write(event), R"({"type":"button","time":1799143200000,"x\"y":0.5,"ratio":1E-05})");
    EXPECT_EQ(EventJson::Write(EventObject{}), "{}");
}
