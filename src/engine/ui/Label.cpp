/*
 * Lays out a text element's string and turns the placed glyphs into textured quads. Drawing starts
 * in Populate, which gets a layout from LayoutFor and passes it to EmitGlyphs once per effect copy
 * and once for the text itself. LayoutFor keeps its last result with a key of its inputs, so
 * unchanged text is neither parsed nor laid out again. The preferred sizes are measured apart from
 * that cache and leave it untouched.
 */
#include "engine/ui/Label.h"

#include "engine/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/MeshBuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/FontLibrary.h"

#include <cmath>
#include <limits>

namespace orrivex::engine::ui {

namespace {
// Sideways shift per unit of height: a corner 10 units above the pen moves 2 units right.
constexpr float ItalicSlant = 0.2f;
}

// The values must stand in the order Key declares its members. Colour, outline and shadow are left
// out because only EmitGlyphs uses them, so changing them needs no new layout. A new setting that
// affects layout must be added here and in Key, or the old layout stays in use.
Label::Key Label::CurrentKey(const Rect& rect) const {
    return Key{text,     fontSize, lineSpacing,        minSize, maxSize,   bold, italic,
               richText, wrap,     truncateVertically, bestFit, alignment, rect};
}

TextLayoutSettings Label::Settings(const Rect& rect, float scale) const {
    TextLayoutSettings s;
    s.rect = rect;
    s.fontSize = fontSize;
    s.sizeScale = scale;
    s.bold = bold;
    s.italic = italic;
    s.alignment = alignment;
    s.wrap = wrap;
    s.truncate = truncateVertically;
    s.lineSpacing = lineSpacing;
    return s;
}

// The returned reference is to cached_, so its contents change when a later call lays out again.
const TextLayoutResult& Label::LayoutFor(const Rect& rect) {
    FontLibrary* fonts = FontLibrary::Instance;
    if (!fonts || !fonts->loaded()) {
        if (!warnedNoFonts_) Log::Warning("Label {}: no fonts loaded, text not drawn", name());
        warnedNoFonts_ = true;
        cached_ = {};
        // Without a key, the first call after the fonts load makes a real layout.
        key_.reset();
        return cached_;
    }
    Key key = CurrentKey(rect);
    if (key_ && *key_ == key) return cached_;

    const std::vector<TextRun> runs = RichText::Parse(text, richText);
    resolvedSize_ = fontSize;
    // The trial scale divides by fontSize, so a zero size skips the search. With limits 10 and 40
    // the first trial is 25; if it fits, the next is 33, otherwise 17.
    if (bestFit && fontSize > 0.0f && maxSize >= minSize) {
        // The largest whole size that fits without splitting words; the smallest when none does.
        int lo = int(std::ceil(std::max(minSize, 1.0f))), hi = int(std::floor(maxSize)), best = lo;
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            TextLayoutSettings trial = Settings(rect, float(mid) / fontSize);
            // The full text height is needed here, since dropped lines could make too large a size
            // seem to fit.
            trial.truncate = false;
            TextLayoutResult r = TextLayout::Layout(runs, trial, *fonts);
            bool fits = !r.brokeWord && r.size.y <= rect.height + 1e-3f && r.size.x <= rect.width + 1e-3f;
            if (fits) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        resolvedSize_ = float(best);
    }
    // The size is passed as a factor on fontSize: a best fit of 28 with fontSize 14 gives 2.
    cached_ = TextLayout::Layout(runs, Settings(rect, fontSize > 0.0f ? resolvedSize_ / fontSize : 1.0f), *fonts);
    key_ = std::move(key);
    return cached_;
}

const TextLayoutResult& Label::layout() {
    RectTransform* rt = rectTransform();
    return LayoutFor(rt ? rt->rect() : Rect{});
}

// The size is a by-product of the layout, so that has to be current first.
float Label::resolvedFontSize() {
    layout();
    return resolvedSize_;
}

// Measured at fontSize even when best fit is on. With wrapping off, the empty rectangle cannot
// break lines.
float Label::preferredWidth() {
    FontLibrary* fonts = FontLibrary::Instance;
    if (!fonts || !fonts->loaded()) return 0.0f;
    TextLayoutSettings s = Settings(Rect{}, 1.0f);
    s.wrap = false;
    s.truncate = false;
    return TextLayout::Layout(RichText::Parse(text, richText), s, *fonts).size.x;
}

// Uses the current rectangle for wrapping, but without truncation, so the result can exceed the
// rectangle's height. Best fit is ignored here too.
float Label::preferredHeight() {
    FontLibrary* fonts = FontLibrary::Instance;
    if (!fonts || !fonts->loaded()) return 0.0f;
    RectTransform* rt = rectTransform();
    TextLayoutSettings s = Settings(rt ? rt->rect() : Rect{}, 1.0f);
    s.truncate = false;
    return TextLayout::Layout(RichText::Parse(text, richText), s, *fonts).size.y;
}

// Needs loaded fonts; Populate ensures this by returning early on an empty layout. The offset is
// in canvas units, and a forced colour replaces both the label's colour and rich-text colours.
void Label::EmitGlyphs(MeshBuilder& mesh, const TextLayoutResult& result, float canvasScale, Vec2 offset,
                       const Color* forced) {
    FontLibrary& fonts = *FontLibrary::Instance;
    for (const PlacedGlyph& g : result.glyphs) {
        if (g.character == U' ') continue;
        const int pixelSize = std::max(1, int(std::lround(g.size * canvasScale)));
        const Font::Glyph& bmp = fonts.Face(g.bold).Rasterize(g.character, pixelSize, fonts.atlas());
        if (bmp.textureId == 0) continue;
        // Undoes the rounding to whole pixels: size 15 at canvas scale 1.5 is rasterised at 23
        // pixels, and 15/23 brings the quad back to size 15.
        const float k = g.size / float(pixelSize); // bitmap pixels to canvas units
        Vec2 topLeft = g.pen + offset + bmp.offset * k;
        Vec2 bottomRight = topLeft + Vec2(bmp.size.x, -bmp.size.y) * k;
        Vec2 p[4] = {{topLeft.x, bottomRight.y}, topLeft, {bottomRight.x, topLeft.y}, bottomRight};
        // Height is measured from the shifted pen, so shadow and outline copies slant exactly like
        // the text they sit behind.
        if (g.italic)
            for (Vec2& v : p) v.x += (v.y - g.pen.y - offset.y) * ItalicSlant;
        const Vec2 uv[4] = {{bmp.uvTopLeft.x, bmp.uvBottomRight.y},
                            bmp.uvTopLeft,
                            {bmp.uvBottomRight.x, bmp.uvTopLeft.y},
                            bmp.uvBottomRight};
        Color c;
        if (forced) {
            c = *forced;
            // The label's alpha still counts, so effects fade with the text: 0.5 in a label at 0.8
            // gives 0.4.
            c.a *= color.a;
        } else if (g.color) {
            c = *g.color;
            c.a *= color.a;
        } else {
            c = color;
        }
        mesh.SetTexture(bmp.textureId);
        mesh.AddQuad(p, uv, c);
    }
}

// Later quads cover earlier ones, so the shadow goes first, then the outline, then the text.
void Label::Populate(MeshBuilder& mesh, const Rect& rect) {
    const TextLayoutResult& result = LayoutFor(rect);
    if (result.glyphs.empty()) return;
    Canvas* c = canvas();
    const float canvasScale = c ? c->scaleFactor() : 1.0f;
    if (shadow.enabled) EmitGlyphs(mesh, result, canvasScale, shadow.distance, &shadow.color);
    if (outline.enabled) {
        // The signs of the distance do not matter: (1, -1) gives copies at all four diagonals, one
        // unit away on each axis.
        const Vec2 d = glm::abs(outline.distance);
        for (Vec2 o : {Vec2(d.x, d.y), Vec2(-d.x, d.y), Vec2(d.x, -d.y), Vec2(-d.x, -d.y)})
            EmitGlyphs(mesh, result, canvasScale, o, &outline.color);
    }
    EmitGlyphs(mesh, result, canvasScale, Vec2(0.0f), nullptr);
}

} // namespace orrivex::engine::ui
