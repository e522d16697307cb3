/*
 * Packs glyph bitmaps into texture pages in rows. The pen moves right along a shelf, drops below
 * the shelf's tallest glyph when the row is full, and moves to a new page when the height runs
 * out. Only the last page receives glyphs.
 */
#include "engine/ui/text/GlyphAtlas.h"

#include "engine/Log.h"
#include "engine/ui/texture/TextureRegistry.h"

#include <algorithm>
#include <string>

namespace orrivex::engine::ui {

namespace {
// The gap keeps texture filtering from mixing neighbouring glyphs; a page's pen starts at the same
// distance from its edges.
constexpr int Padding = 1;
}

GlyphAtlas::Page& GlyphAtlas::NewPage() {
    uint32_t id =
        textures_.Add("GlyphAtlas" + std::to_string(pages_.size()), Image(pageSize_, pageSize_, {255, 255, 255, 0}));
    pages_.push_back(Page{id});
    return pages_.back();
}

GlyphAtlas::Slot GlyphAtlas::Add(int w, int h, const uint8_t* coverage, int stride) {
    if (w <= 0 || h <= 0) return {};
    if (w + 2 * Padding > pageSize_ || h + 2 * Padding > pageSize_) {
        Log::Warning("Glyph of {}x{} pixels does not fit a glyph page", w, h);
        return {};
    }
    if (pages_.empty()) NewPage();
    Page* page = &pages_.back();
    // On a 1024 page with the pen at 1000, a glyph 30 wide needs 1031 and wraps.
    if (page->penX + w + Padding > pageSize_) {
        page->penX = Padding;
        page->penY += page->shelf + Padding;
        page->shelf = 0;
    }
    // NewPage may reallocate `pages_`, so the old pointer must be replaced by its result.
    if (page->penY + h + Padding > pageSize_) page = &NewPage();

    Image* pixels = textures_.Edit(page->textureId);
    if (!pixels) return {};
    const int x = page->penX, y = page->penY;
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col)
            pixels->Set(x + col, y + row, {255, 255, 255, coverage[size_t(row) * size_t(stride) + size_t(col)]});
    textures_.MarkChanged(page->textureId);
    page->penX += w + Padding;
    page->shelf = std::max(page->shelf, h);

    const float s = float(pageSize_);
    return {page->textureId, {float(x) / s, float(y) / s}, {float(x + w) / s, float(y + h) / s}};
}

} // namespace orrivex::engine::ui
