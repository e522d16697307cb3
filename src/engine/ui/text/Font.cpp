// Kept private to this file: the debug overlay links the system's own stb build, and two exported
// copies of the rasteriser (with different rectangle packers behind them) would mix at link time.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include "engine/ui/text/Font.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace orrivex::engine::ui {

// Defined here because destroying the unique_ptr needs the complete stbtt_fontinfo, which the
// header only declares.
Font::Font() = default;
Font::~Font() = default;

// A file that cannot be opened leaves a face loaded earlier in place, since LoadMemory is not
// reached; once it is, the old face is gone even if the new bytes are rejected.
bool Font::LoadFile(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open font " + file.string();
        return false;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!LoadMemory(std::move(bytes), error)) {
        error += " (" + file.string() + ")";
        return false;
    }
    return true;
}

bool Font::LoadMemory(std::vector<uint8_t> bytes, std::string& error) {
    // The old info points into `data_`, and both caches hold results of the old face, so all three
    // go before the bytes are replaced.
    info_.reset();
    indices_.clear();
    glyphs_.clear();
    data_ = std::move(bytes);
    // An sfnt header takes 12 bytes, and stb is given no length to check against.
    if (data_.size() < 12) {
        error = "font data too short";
        return false;
    }
    const int offset = stbtt_GetFontOffsetForIndex(data_.data(), 0);
    auto info = std::make_unique<stbtt_fontinfo>();
    if (offset < 0 || !stbtt_InitFont(info.get(), data_.data(), offset)) {
        error = "not a TrueType font";
        return false;
    }
    // Kept in unscaled font units, so one load serves every size.
    stbtt_GetFontVMetrics(info.get(), &ascent_, &descent_, &lineGap_);
    info_ = std::move(info);
    return true;
}

float Font::Scale(float size) const { return info_ ? stbtt_ScaleForMappingEmToPixels(info_.get(), size) : 0.0f; }

// Glyph 0 means the face lacks the character; that answer is cached too, and HasGlyph relies on
// it.
int Font::GlyphIndex(char32_t c) const {
    if (!info_) return 0;
    auto it = indices_.find(c);
    if (it != indices_.end()) return it->second;
    int index = stbtt_FindGlyphIndex(info_.get(), int(c));
    indices_.emplace(c, index);
    return index;
}

float Font::Ascent(float size) const { return float(ascent_) * Scale(size); }
// The stored descent is negative below the baseline, hence the sign change here and the
// subtraction in LineHeight: ascent 1900, descent -500 and gap 0 at a scale of 0.01 give 19, 5 and
// 24.
float Font::Descent(float size) const { return float(-descent_) * Scale(size); }
float Font::LineHeight(float size) const { return float(ascent_ - descent_ + lineGap_) * Scale(size); }

float Font::Advance(char32_t c, float size) const {
    if (!info_) return 0.0f;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(info_.get(), GlyphIndex(c), &advance, &bearing);
    return float(advance) * Scale(size);
}

float Font::Kerning(char32_t left, char32_t right, float size) const {
    if (!info_) return 0.0f;
    return float(stbtt_GetGlyphKernAdvance(info_.get(), GlyphIndex(left), GlyphIndex(right))) * Scale(size);
}

bool Font::HasGlyph(char32_t c) const { return GlyphIndex(c) != 0; }

const Font::Glyph& Font::Rasterize(char32_t c, int pixelSize, GlyphAtlas& atlas) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    // The clamp to 512 keeps the size inside the low 16 bits, so 'A' (0x41) at 32 pixels gives
    // 0x410020. The atlas is not part of the key: a cached glyph refers to the atlas of its first
    // call.
    const uint64_t key = (uint64_t(c) << 16) | uint64_t(pixelSize);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;

    Glyph g;
    if (info_) {
        const int index = GlyphIndex(c);
        const float scale = stbtt_ScaleForMappingEmToPixels(info_.get(), float(pixelSize));
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBox(info_.get(), index, scale, scale, &x0, &y0, &x1, &y1);
        const int w = x1 - x0, h = y1 - y0;
        if (w > 0 && h > 0) {
            std::vector<uint8_t> coverage(size_t(w) * size_t(h));
            stbtt_MakeGlyphBitmap(info_.get(), coverage.data(), w, h, w, scale, scale, index);
            GlyphAtlas::Slot slot = atlas.Add(w, h, coverage.data(), w);
            g.textureId = slot.textureId;
            g.uvTopLeft = slot.uvTopLeft;
            g.uvBottomRight = slot.uvBottomRight;
            // stb's box has y pointing down, so a top edge at y0 = -12 becomes 12 above the
            // baseline.
            g.offset = Vec2(float(x0), float(-y0));
            g.size = Vec2(float(w), float(h));
        }
    }
    // Glyphs without pixels are cached as well. References into an unordered_map survive later
    // insertions, so the result stays valid until LoadMemory clears the map.
    return glyphs_.emplace(key, g).first->second;
}

} // namespace orrivex::engine::ui
