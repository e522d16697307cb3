// Turns a label's UTF-8 text into runs of one style. Tags understood: <b>, <i>, <color=#RRGGBB> (also
// #RRGGBBAA, #RGB or a colour name, optionally quoted), <size=N>, and their closing forms; a tag that
// is not one of these is shown as written. Closing a tag that is not open is ignored.
#pragma once

#include "engine/ui/Color.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orrivex::engine::ui {

struct TextRun {
    std::u32string text;
    bool bold = false;
    bool italic = false;
    std::optional<Color> color; // none: the label's colour
    std::optional<float> size;  // none: the label's size
};

class RichText {
public:
    static std::vector<TextRun> Parse(std::string_view utf8, bool parseTags);
    // Invalid bytes become U+FFFD.
    static std::u32string DecodeUtf8(std::string_view utf8);
    // The text without the tags that Parse understands.
    static std::string StripTags(std::string_view utf8);
};

} // namespace orrivex::engine::ui
