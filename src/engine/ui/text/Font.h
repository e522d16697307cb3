// One TrueType face: metrics for layout at any size (in canvas units, the size being the em height)
// and glyph bitmaps rasterised on demand into a glyph atlas, cached per character and pixel size.
#pragma once

#include "engine/ui/text/GlyphAtlas.h"

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct stbtt_fontinfo;

namespace orrivex::engine::ui {

class Font {
public:
    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // False with a reason for a missing or unreadable file.
    bool LoadFile(const std::filesystem::path& file, std::string& error);
    bool LoadMemory(std::vector<uint8_t> bytes, std::string& error);
    bool loaded() const { return info_ != nullptr; }

    float Ascent(float size) const;  // above the baseline, positive
    float Descent(float size) const; // below the baseline, positive
    float LineHeight(float size) const;
    float Advance(char32_t c, float size) const;
    float Kerning(char32_t left, char32_t right, float size) const;
    bool HasGlyph(char32_t c) const;

    struct Glyph {
        uint32_t textureId = 0; // 0 for a glyph with no pixels (a space)
        Vec2 uvTopLeft{0.0f}, uvBottomRight{0.0f};
        // The bitmap's top-left corner from the pen on the baseline, in pixels, y up; and its size.
        Vec2 offset{0.0f};
        Vec2 size{0.0f};
    };
    // `pixelSize` is the em height in pixels.
    const Glyph& Rasterize(char32_t c, int pixelSize, GlyphAtlas& atlas);

private:
    int GlyphIndex(char32_t c) const;
    float Scale(float size) const;
    std::vector<uint8_t> data_;
    std::unique_ptr<stbtt_fontinfo> info_;
    int ascent_ = 0, descent_ = 0, lineGap_ = 0;
    mutable std::unordered_map<char32_t, int> indices_;
    std::unordered_map<uint64_t, Glyph> glyphs_;
};

} // namespace orrivex::engine::ui
