/*
 * Turns UTF-8 text with simple tags into styled runs of code points, or strips the tags. Tags are
 * looked for in the raw bytes, which cannot split a valid character because '<' and '>' never
 * occur inside a multi-byte sequence. Parse and StripTags both rely on ReadTag, so they agree on
 * what counts as a tag, and anything else stays in the text.
 */
#include "engine/ui/text/RichText.h"

#include "engine/CharConv.h"

#include <algorithm>
#include <charconv>

namespace orrivex::engine::ui {

// A bad sequence yields one U+FFFD and skips a single byte, so decoding picks up again at the next
// possible start: C3 28 becomes U+FFFD and '('.
std::u32string RichText::DecodeUtf8(std::string_view s) {
    static constexpr char32_t Replacement = 0xFFFD;
    // Smallest code point allowed for each count of extra bytes, which rejects overlong forms: C0
    // AF decodes to 0x2F, below 0x80, and ends as two replacements.
    static constexpr char32_t MinForLength[4] = {0, 0x80, 0x800, 0x10000};
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            out.push_back(char32_t(c));
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            out.push_back(Replacement);
            ++i;
            continue;
        }
        // The last continuation byte must lie inside the string before the loop reads it. Each one
        // adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        bool ok = i + size_t(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + size_t(k)]);
            if ((cc & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | char32_t(cc & 0x3F);
        }
        if (!ok || cp < MinForLength[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(Replacement);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(extra) + 1;
    }
    return out;
}

namespace {

enum class TagKind { None, Bold, Italic, Color, Size };

struct Tag {
    TagKind kind = TagKind::None;
    bool closing = false;
    Color color{1.0f};
    float size = 0.0f;
    size_t length = 0; // bytes including < and >
};

std::string_view Unquote(std::string_view v) {
    // The size check keeps a lone quote from counting as both its own opening and closing mark.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// Reads a tag at s[0] == '<'; kind None when it is not one we understand.
Tag ReadTag(std::string_view s) {
    Tag t;
    size_t end = s.find('>');
    if (end == std::string_view::npos) return t;
    std::string_view body = s.substr(1, end - 1);
    // Set before the tag is recognised, so callers must test `kind` before skipping by `length`.
    t.length = end + 1;
    if (!body.empty() && body[0] == '/') {
        t.closing = true;
        body.remove_prefix(1);
        if (body == "b") t.kind = TagKind::Bold;
        else if (body == "i") t.kind = TagKind::Italic;
        else if (body == "color") t.kind = TagKind::Color;
        else if (body == "size") t.kind = TagKind::Size;
        return t;
    }
    if (body == "b") {
        t.kind = TagKind::Bold;
    } else if (body == "i") {
        t.kind = TagKind::Italic;
    } else if (body.starts_with("color=")) {
        // A colour that does not parse leaves the kind None, and the tag then appears as plain
        // text.
        if (auto c = ParseHtmlColor(Unquote(body.substr(6)))) {
            t.kind = TagKind::Color;
            t.color = *c;
        }
    } else if (body.starts_with("size=")) {
        std::string_view v = Unquote(body.substr(5));
        float size = 0.0f;
        auto [ptr, ec] = FromChars(v.data(), v.data() + v.size(), size);
        // The number must fill the whole value: "12px" is refused, as are zero and negative sizes.
        if (ec == std::errc() && ptr == v.data() + v.size() && size > 0.0f) {
            t.kind = TagKind::Size;
            t.size = size;
        }
    }
    return t;
}

} // namespace

std::vector<TextRun> RichText::Parse(std::string_view utf8, bool parseTags) {
    std::vector<TextRun> runs;
    // Without tags there is one run even for empty input, whereas the tag path returns no runs for
    // it.
    if (!parseTags) {
        TextRun all;
        all.text = DecodeUtf8(utf8);
        runs.push_back(std::move(all));
        return runs;
    }
    // Each style nests on its own, so tags may overlap: in "<b><i>x</b>y</i>" x is bold and
    // italic, y only italic.
    int bold = 0, italic = 0;
    std::vector<Color> colors;
    std::vector<float> sizes;
    std::string pending;
    auto flush = [&]() {
        if (pending.empty()) return;
        TextRun r;
        r.text = DecodeUtf8(pending);
        r.bold = bold > 0;
        r.italic = italic > 0;
        if (!colors.empty()) r.color = colors.back();
        if (!sizes.empty()) r.size = sizes.back();
        runs.push_back(std::move(r));
        pending.clear();
    };
    size_t i = 0;
    while (i < utf8.size()) {
        if (utf8[i] == '<') {
            Tag t = ReadTag(utf8.substr(i));
            if (t.kind != TagKind::None) {
                // Must come before the style changes, since the pending text belongs to the style
                // in force when it was read.
                flush();
                switch (t.kind) {
                // Stopping at zero keeps a stray closing tag from cancelling a later opening one.
                case TagKind::Bold: bold = t.closing ? std::max(bold - 1, 0) : bold + 1; break;
                case TagKind::Italic: italic = t.closing ? std::max(italic - 1, 0) : italic + 1; break;
                case TagKind::Color:
                    if (!t.closing) colors.push_back(t.color);
                    else if (!colors.empty()) colors.pop_back();
                    break;
                case TagKind::Size:
                    if (!t.closing) sizes.push_back(t.size);
                    else if (!sizes.empty()) sizes.pop_back();
                    break;
                case TagKind::None: break;
                }
                i += t.length;
                continue;
            }
        }
        // Only the '<' itself is taken as text, so in "<<b>x" the second '<' still opens a bold
        // tag.
        pending.push_back(utf8[i]);
        ++i;
    }
    flush();
    return runs;
}

std::string RichText::StripTags(std::string_view utf8) {
    std::string out;
    size_t i = 0;
    while (i < utf8.size()) {
        if (utf8[i] == '<') {
            Tag t = ReadTag(utf8.substr(i));
            if (t.kind != TagKind::None) {
                i += t.length;
                continue;
            }
        }
        out.push_back(utf8[i++]);
    }
    return out;
}

} // namespace orrivex::engine::ui
