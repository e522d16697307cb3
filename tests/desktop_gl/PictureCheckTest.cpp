// The screenshot checks themselves: flat panels and smooth gradients are not text, a line of real
// glyphs from the game's font is.
#include "desktop_gl/PictureCheck.h"

#include "engine/ui/text/FontLibrary.h"
#include "engine/ui/text/RichText.h"
#include "engine/ui/texture/TextureRegistry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orrivex::desktop::test {

using engine::Image;
using engine::TextureRegistry;
namespace {

// The grey value fills alpha too; neither picture check reads alpha.
Picture Canvas(int w, int h, uint8_t grey) {
    Picture p;
    p.width = w;
    p.height = h;
    p.rgba.assign(size_t(w * h * 4), grey);
    return p;
}

// The right and bottom limits are exclusive and nothing is clipped, so the rectangle must lie
// inside the picture.
void FillRect(Picture& p, int x0, int y0, int x1, int y1, uint8_t r, uint8_t g, uint8_t b) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            uint8_t* px = &p.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4];
            px[0] = r, px[1] = g, px[2] = b, px[3] = 255;
        }
}

// Draws white text with the interface font, its top-left corner at (x, y).
bool DrawText(Picture& p, const std::string& text, int x, int y, int pixelSize) {
    // Declared before the fonts that are built on it, so it outlives them.
    TextureRegistry textures;
    engine::ui::FontLibrary fonts(textures);
    std::string error;
    if (!fonts.Load(engine::ui::FontLibrary::DefaultFolder(), error)) return false;
    engine::ui::Font& font = fonts.Face(true);
    float pen = float(x);
    // Rows count downwards while a glyph's vertical offset counts up from the baseline, hence the
    // addition here and the subtraction below.
    const float baseline = float(y) + font.Ascent(float(pixelSize));
    for (char32_t c : engine::ui::RichText::DecodeUtf8(text)) {
        const engine::ui::Font::Glyph& g = font.Rasterize(c, pixelSize, fonts.atlas());
        if (const Image* page = textures.Get(g.textureId)) {
            // Rounded because the float product can fall just short of the whole texel, and
            // truncating would then shift the glyph by one.
            const int u0 = int(std::lround(g.uvTopLeft.x * float(page->width())));
            const int v0 = int(std::lround(g.uvTopLeft.y * float(page->height())));
            for (int gy = 0; gy < int(g.size.y); ++gy)
                for (int gx = 0; gx < int(g.size.x); ++gx) {
                    const int px = int(pen + g.offset.x) + gx, py = int(baseline - g.offset.y) + gy;
                    if (px < 0 || py < 0 || px >= p.width || py >= p.height) continue;
                    const uint8_t a = page->At(u0 + gx, v0 + gy).a;
                    uint8_t* out = &p.rgba[(size_t(py) * size_t(p.width) + size_t(px)) * 4];
                    // Blends white over the picture by coverage: grey 40 at coverage 128 becomes
                    // (40 * 127 + 255 * 128) / 255 = 147.
                    for (int k = 0; k < 3; ++k) out[k] = uint8_t((out[k] * (255 - a) + 255 * a) / 255);
                }
        }
        // Advances even when the glyph had no page, so its gap stays in the line.
        pen += font.Advance(c, float(pixelSize));
    }
    return true;
}

TEST(PictureCheckTest, PanelsAndGradientsAreNotText) {
    Picture p = Canvas(540, 960, 40);
    for (int y = 0; y < 300; ++y) FillRect(p, 0, y, 540, y + 1, uint8_t(90 + y / 3), uint8_t(140 + y / 4), 230);
    FillRect(p, 10, 40, 186, 90, 40, 50, 70);   // a counter's panel
    FillRect(p, 14, 44, 60, 86, 255, 255, 255); // its white icon
    FillRect(p, 228, 40, 312, 124, 140, 80, 200);
    FillRect(p, 456, 280, 532, 356, 60, 120, 230);
    FillRect(p, 468, 292, 520, 344, 255, 255, 255);
    FillRect(p, 170, 820, 370, 920, 130, 160, 100);
    // The gradient changes only from row to row, and no row crosses more than four sharp edges
    // (the panel and icon sides), well below the eight needed.
    EXPECT_EQ(TextLikeRows(p), 0);
    // The gradient alone gives twelve buckets: red crosses six multiples of 16 and green five,
    // each on a different row.
    EXPECT_GT(DistinctColours(p), 8);
    EXPECT_EQ(DistinctColours(Canvas(64, 64, 0)), 1);
}

TEST(PictureCheckTest, ALineOfLettersIsText) {
    Picture p = Canvas(540, 960, 40);
    ASSERT_TRUE(DrawText(p, "Tap me: 2000 ∞", 20, 400, 28)) << "no interface font";
    EXPECT_GE(TextLikeRows(p), 8);
}

} // namespace
} // namespace orrivex::desktop::test
