/*
 * Turns styled runs into placed glyphs in several passes over one flat array of characters:
 * measure each character, cut the array into lines, measure the lines and drop those that do not
 * fit, then place the rest. Lines are index ranges into that array, and the metrics at index n
 * belong to the span at index n. Alignment needs finished line widths and the total height, so no
 * glyph is placed before measuring is done. Up is positive y, so lines start at a top edge and
 * move down by subtraction.
 */
#include "engine/ui/text/TextLayout.h"

#include "engine/ui/text/FontLibrary.h"

#include <algorithm>
#include <limits>

namespace orrivex::engine::ui {

namespace {

struct Char {
    char32_t c;
    bool bold, italic;
    float size;
    std::optional<Color> color;
    float advance;
    float kern; // against the previous character of the same face and size
};

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Half-open range of characters; the line break or space at which a line was cut lies outside both
// neighbouring spans.
struct LineSpan {
    size_t begin, end;
};

} // namespace

TextLayoutResult TextLayout::Layout(const std::vector<TextRun>& runs, const TextLayoutSettings& s, FontLibrary& fonts) {
    TextLayoutResult result;
    const float baseSize = std::max(s.fontSize * s.sizeScale, 0.0f);

    std::vector<Char> chars;
    for (const TextRun& run : runs)
        for (char32_t c : run.text) {
            Char ch{c,
                    run.bold || s.bold,
                    run.italic || s.italic,
                    run.size.value_or(s.fontSize) * s.sizeScale,
                    run.color,
                    0.0f,
                    0.0f};
            if (c == U'\t') ch.c = U' ';
            if (c != U'\n' && c != U'\r') ch.advance = fonts.Face(ch.bold).Advance(ch.c, ch.size);
            if (!chars.empty()) {
                const Char& p = chars.back();
                if (p.bold == ch.bold && p.size == ch.size && p.c != U'\n')
                    ch.kern = fonts.Face(ch.bold).Kerning(p.c, ch.c, ch.size);
            }
            // Dropping the carriage return makes CR LF count as a single break.
            if (c == U'\r') continue;
            chars.push_back(ch);
        }

    // Line breaking.
    const float maxWidth = s.wrap ? s.rect.width : std::numeric_limits<float>::infinity();
    std::vector<LineSpan> spans;
    size_t lineStart = 0, i = 0, lastSpace = std::string::npos;
    float width = 0.0f;
    while (i < chars.size()) {
        const Char& ch = chars[i];
        if (ch.c == U'\n') {
            spans.push_back({lineStart, i});
            lineStart = ++i;
            width = 0.0f;
            lastSpace = std::string::npos;
            continue;
        }
        // A line's first character has no left neighbour, so its kerning is left out here, in the
        // measuring and in the placing, which keeps the three in step.
        const float adv = ch.advance + (i > lineStart ? ch.kern : 0.0f);
        if (IsSpace(ch.c)) {
            lastSpace = i;
            width += adv;
            ++i;
            continue;
        }
        // With a width of 50 and advances of 10 without kerning, "abc defg" overflows at 'e' (60):
        // the line ends at the space, index 3, and scanning restarts at 'd'. Requiring i >
        // lineStart makes a line accept its first character whatever its width, so a rectangle
        // narrower than one character cannot stall the loop.
        if (width + adv > maxWidth + 1e-3f && i > lineStart) {
            if (lastSpace != std::string::npos) {
                spans.push_back({lineStart, lastSpace});
                lineStart = lastSpace + 1;
                while (lineStart < chars.size() && IsSpace(chars[lineStart].c)) ++lineStart;
            } else {
                result.brokeWord = true;
                spans.push_back({lineStart, i});
                lineStart = i;
            }
            i = lineStart;
            width = 0.0f;
            lastSpace = std::string::npos;
            continue;
        }
        width += adv;
        ++i;
    }
    // Pushed unconditionally, so empty text still gives one empty line and a final line break
    // opens another.
    spans.push_back({lineStart, chars.size()});

    // Line metrics and truncation.
    struct Metrics {
        float width, height, ascent;
    };
    std::vector<Metrics> metrics;
    float total = 0.0f;
    for (const LineSpan& span : spans) {
        Metrics m{0.0f, 0.0f, 0.0f};
        float x = 0.0f;
        bool any = false;
        for (size_t k = span.begin; k < span.end; ++k) {
            const Char& ch = chars[k];
            x += ch.advance + (k > span.begin ? ch.kern : 0.0f);
            if (!IsSpace(ch.c)) m.width = x;
            Font& face = fonts.Face(ch.bold);
            m.height = std::max(m.height, face.LineHeight(ch.size));
            m.ascent = std::max(m.ascent, face.Ascent(ch.size));
            any = true;
        }
        // An empty line has no character to take a height from, so the label's own font and size
        // stand in.
        if (!any) {
            m.height = fonts.Face(s.bold).LineHeight(baseSize);
            m.ascent = fonts.Face(s.bold).Ascent(baseSize);
        }
        m.height *= s.lineSpacing;
        // The first line that does not fit ends the list, even if it is line one; later, smaller
        // lines are not tried.
        if (s.truncate && total + m.height > s.rect.height + 1e-3f) {
            result.truncated = true;
            break;
        }
        total += m.height;
        metrics.push_back(m);
    }

    float widest = 0.0f;
    for (const Metrics& m : metrics) widest = std::max(widest, m.width);
    result.size = Vec2(widest, total);

    // The anchors are listed row by row, three to a row: LowerCenter is 7, giving column 1 and row
    // 2.
    const int column = int(s.alignment) % 3, row = int(s.alignment) / 3;
    float top = s.rect.yMax();
    if (row == 1) top = s.rect.center().y + total * 0.5f;
    if (row == 2) top = s.rect.y + total;

    float lineTop = top;
    for (size_t li = 0; li < metrics.size(); ++li) {
        const Metrics& m = metrics[li];
        TextLine line{m.width, m.height, lineTop - m.ascent};
        float x = s.rect.x;
        if (column == 1) x = s.rect.center().x - m.width * 0.5f;
        if (column == 2) x = s.rect.xMax() - m.width;
        const LineSpan& span = spans[li];
        for (size_t k = span.begin; k < span.end; ++k) {
            const Char& ch = chars[k];
            if (k > span.begin) x += ch.kern;
            result.glyphs.push_back(
                PlacedGlyph{ch.c, ch.bold, ch.italic, ch.size, Vec2(x, line.baseline), ch.color, li});
            x += ch.advance;
        }
        result.lines.push_back(line);
        lineTop -= m.height;
    }
    return result;
}

} // namespace orrivex::engine::ui
