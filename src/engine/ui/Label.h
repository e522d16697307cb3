// A text element: UTF-8 text with optional rich-text tags (<b>, <i>, <color=...>, <size=N>), laid out in
// the element's rectangle with alignment and wrapping, optionally shrunk or grown to the largest size
// between minSize and maxSize that fits (best fit), with an optional outline and drop shadow.
// Glyphs are rasterised at the size they appear on screen, so text stays sharp on every resolution.
#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/text/TextLayout.h"

#include <string>

namespace orrivex::engine::ui {

class Label : public Graphic {
public:
    using Alignment = TextAnchor;

    struct Effect {
        bool enabled = false;
        Color color{0.0f, 0.0f, 0.0f, 0.5f};
        Vec2 distance{1.0f, -1.0f}; // canvas units; the outline uses it on both sides
    };

    std::string text;
    float fontSize = 14.0f;
    bool bold = false;
    bool italic = false;
    Alignment alignment = Alignment::UpperLeft;
    bool richText = true;
    bool wrap = true;
    // Lines that do not fit the rectangle's height are not drawn.
    bool truncateVertically = false;
    float lineSpacing = 1.0f;
    bool bestFit = false;
    float minSize = 10.0f;
    float maxSize = 40.0f;
    Effect outline;
    Effect shadow;

    // The size the text is laid out at (fontSize, or the best fit).
    float resolvedFontSize();
    // The text's size on one unbroken line per paragraph, and its height when wrapped to the rectangle.
    float preferredWidth();
    float preferredHeight();
    // The current layout in element space (empty without fonts).
    const TextLayoutResult& layout();

    void Populate(MeshBuilder& mesh, const Rect& rect) override;

private:
    struct Key {
        std::string text;
        float fontSize, lineSpacing, minSize, maxSize;
        bool bold, italic, richText, wrap, truncate, bestFit;
        Alignment alignment;
        Rect rect;
        bool operator==(const Key&) const = default;
    };
    Key CurrentKey(const Rect& rect) const;
    const TextLayoutResult& LayoutFor(const Rect& rect);
    TextLayoutSettings Settings(const Rect& rect, float scale) const;
    void EmitGlyphs(MeshBuilder& mesh, const TextLayoutResult& result, float canvasScale, Vec2 offset,
                    const Color* forced);

    std::optional<Key> key_;
    TextLayoutResult cached_;
    float resolvedSize_ = 0.0f;
    bool warnedNoFonts_ = false;
};

} // namespace orrivex::engine::ui
