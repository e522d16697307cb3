// Pages of rasterised glyphs (white, with the glyph's coverage in alpha), registered as textures. A full
// page is left as it is and a new one started, so glyph positions handed out earlier stay valid.
#pragma once

#include "engine/ui/Rect.h"

#include <cstdint>
#include <vector>

namespace orrivex::engine {
class TextureRegistry;
}

namespace orrivex::engine::ui {

class GlyphAtlas {
public:
    struct Slot {
        uint32_t textureId = 0;
        Vec2 uvTopLeft{0.0f};
        Vec2 uvBottomRight{0.0f};
    };

    explicit GlyphAtlas(TextureRegistry& textures, int pageSize = 1024) : textures_(textures), pageSize_(pageSize) {}

    // Copies a w x h coverage bitmap (one byte per pixel, rows top first) into a page. A bitmap larger
    // than a page gets an empty slot.
    Slot Add(int w, int h, const uint8_t* coverage, int stride);
    size_t PageCount() const { return pages_.size(); }

private:
    struct Page {
        uint32_t textureId;
        int penX = 1, penY = 1, shelf = 0;
    };
    Page& NewPage();
    TextureRegistry& textures_;
    int pageSize_;
    std::vector<Page> pages_;
};

} // namespace orrivex::engine::ui
