// Places the characters of styled runs in an element's rectangle: lines broken at spaces (a word wider
// than the line is split between characters), explicit line breaks, horizontal and vertical alignment,
// optional truncation of lines that fall below the rectangle. Sizes are canvas units.
#pragma once

#include "engine/ui/Rect.h"
#include "engine/ui/text/RichText.h"

#include <optional>
#include <vector>

namespace orrivex::engine::ui {

class FontLibrary;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct TextLayoutSettings {
    Rect rect;
    float fontSize = 14.0f;
    float sizeScale = 1.0f; // multiplies every size, tag sizes included (best fit)
    bool bold = false;
    bool italic = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool truncate = false;
    float lineSpacing = 1.0f;
};

struct PlacedGlyph {
    char32_t character = 0;
    bool bold = false;
    bool italic = false;
    float size = 0.0f;
    Vec2 pen{0.0f}; // where the character's origin sits on its baseline, element space
    std::optional<Color> color;
    size_t line = 0;
};

struct TextLine {
    float width = 0.0f;  // without trailing spaces
    float height = 0.0f; // line height including spacing
    float baseline = 0.0f;
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs; // every character except line breaks, in text order
    std::vector<TextLine> lines;
    Vec2 size{0.0f};        // widest line, height of all lines
    bool brokeWord = false; // some word had to be split to fit the width
    bool truncated = false; // lines were dropped below the rectangle
};

class TextLayout {
public:
    static TextLayoutResult Layout(const std::vector<TextRun>& runs, const TextLayoutSettings& settings,
                                   FontLibrary& fonts);
};

} // namespace orrivex::engine::ui
