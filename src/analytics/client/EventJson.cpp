/*
 * Turns an event into JSON text in one pass, appending to a single string. Write walks the members
 * in map order and sends keys and text values alike through AppendString. That copies plain runs
 * whole, escapes what JSON requires and checks each non-ASCII sequence before letting it through.
 */
#include "analytics/client/EventJson.h"

#include "analytics/client/NumberText.h"

#include <array>

namespace orrivex::analytics {
namespace {

// Length of the valid UTF-8 sequence at the start of `s`, or 0 when it is not one (overlong forms,
// encoded surrogates and values past U+10FFFF included).
size_t ValidSequenceLength(std::string_view s) {
    // Bytes are read as unsigned, since a signed char would make every lead byte negative. The
    // text must not be empty.
    auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char lead = byte(0);
    size_t length;
    char32_t cp;
    // C0 and C1 are left out because they could only start overlong forms.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07;
    } else {
        return 0;
    }
    if (s.size() < length) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (byte(i) & 0x3F);
    }
    // The lead byte alone can't rule these out: E0 80 80 decodes to 0 and ED A0 80 to 0xD800.
    if (length == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) return 0;
    // F4 90 80 80 would give 0x110000, just past the limit.
    if (length == 4 && (cp < 0x10000 || cp > 0x10FFFF)) return 0;
    return length;
}

void AppendControl(std::string& out, unsigned char c) {
    static constexpr char hex[] = "0123456789ABCDEF";
    out += "\\u00";
    out.push_back(hex[c >> 4]);
    out.push_back(hex[c & 0xF]);
}

} // namespace

// True for the bytes that go out as they are: printable ASCII but the quote and the backslash.
constexpr auto PlainBytes = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c) plain[size_t(c)] = c != '"' && c != '\\';
    return plain;
}();

void EventJson::AppendString(std::string& out, std::string_view text) {
    out.push_back('"');
    size_t i = 0;
    while (i < text.size()) {
        // Plain printable ASCII goes out as a run.
        size_t run = i;
        while (run < text.size() && PlainBytes[static_cast<unsigned char>(text[run])]) ++run;
        if (run > i) {
            out.append(text, i, run - i);
            i = run;
            continue;
        }
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            switch (c) {
            case '\\': out += "\\\\"; break;
            case '"': out += "\\\""; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (c < 0x20) AppendControl(out, c);
                else out.push_back(char(c));
            }
            ++i;
            continue;
        }
        size_t length = ValidSequenceLength(text.substr(i));
        if (length == 0) {
            // Only one byte is skipped, so a valid character right after a broken one survives; a
            // text cut off after E2 82 yields two replacements.
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(text, i, length);
            i += length;
        }
    }
    out.push_back('"');
}

std::string EventJson::Write(const EventObject& event) {
    std::string out = "{";
    bool first = true;
    for (const auto& [key, member] : event) {
        if (!first) out.push_back(',');
        first = false;
        AppendString(out, key);
        out.push_back(':');
        if (const double* number = std::get_if<double>(&member)) {
            // Fifteen digits keep 0.1 as 0.1, while 1e15 turns into 1E+15.
            out += NumberText::General(*number, 15);
        } else {
            AppendString(out, std::get<std::string>(member));
        }
    }
    out.push_back('}');
    return out;
}

} // namespace orrivex::analytics
