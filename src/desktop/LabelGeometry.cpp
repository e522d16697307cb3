/*
 * Turns text labels in the world into camera-facing quads, gathered as vertices, indices and
 * batches that share a texture and depth setting. Build drops the previous result, then for each
 * drawable label works out its size at that distance, lays its glyphs out on a flat plane and
 * passes them to Quad, outline first and fill last. Labels keep the order of the list given, with
 * no sorting by distance.
 */
#include "desktop/LabelGeometry.h"

#include "engine/render/TextLabel3D.h"
#include "engine/ui/text/FontLibrary.h"
#include "engine/ui/text/RichText.h"

#include <algorithm>
#include <cmath>

namespace orrivex::desktop {

using engine::TextLabel3D;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// The view's height at this depth divided by the pixel rows: 90 degrees, depth 10 and 1000 rows
// give 2 * 10 * 1 / 1000 = 0.02 units a pixel. Counting at least one row avoids a division by
// zero.
float LabelGeometry::WorldPerPixel(const LabelCamera& camera, float depth) {
    const float height = float(std::max(camera.viewportHeight, 1));
    return 2.0f * depth * std::tan(glm::radians(camera.verticalFovDegrees) * 0.5f) / height;
}

// Coarser steps at larger sizes limit how many sizes a moving camera asks for: 3 becomes 6, 18
// becomes 20 (step 4), 60 becomes 64 (step 16) and 300 ends at 160.
int LabelGeometry::RasterSize(float exactPixels) {
    const int exact = int(std::lround(exactPixels));
    if (exact <= 16) return std::max(exact, 6);
    const int step = exact <= 48 ? 4 : 16;
    return std::min(int(std::lround(exactPixels / float(step))) * step, 160);
}

void LabelGeometry::Quad(const Vec3 (&c)[4], Vec2 uvTopLeft, Vec2 uvBottomRight, const Vec4& color, uint32_t textureId,
                         bool depthTest) {
    // Only the last batch can grow. Going back to an earlier texture opens a new batch, which
    // keeps the quads in the order they were added.
    if (batches_.empty() || batches_.back().textureId != textureId || batches_.back().depthTest != depthTest)
        batches_.push_back({textureId, depthTest, uint32_t(indices_.size()), 0});
    const auto base = uint32_t(vertices_.size());
    // Corners: bottom left, bottom right, top right, top left.
    vertices_.push_back({c[0], {uvTopLeft.x, uvBottomRight.y}, color});
    vertices_.push_back({c[1], {uvBottomRight.x, uvBottomRight.y}, color});
    vertices_.push_back({c[2], {uvBottomRight.x, uvTopLeft.y}, color});
    vertices_.push_back({c[3], {uvTopLeft.x, uvTopLeft.y}, color});
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    batches_.back().indexCount += 6;
}

void LabelGeometry::Build(const std::vector<TextLabel3D*>& labels, const LabelCamera& camera,
                          engine::ui::FontLibrary& fonts) {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    labelsDrawn_ = 0;
    if (!fonts.loaded()) return;

    struct Placed {
        Vec2 min, max; // label plane, world units, y up
        Vec2 uvTopLeft, uvBottomRight;
        uint32_t textureId;
    };
    std::vector<Placed> glyphs;

    for (const TextLabel3D* label : labels) {
        if (!label || label->text.empty() || !label->isActiveAndEnabled()) continue;
        const Vec3 anchor = label->anchor();
        const float depth = glm::dot(anchor - camera.eye, camera.forward);
        if (depth <= camera.nearClip) continue;

        const float worldPerPixel = WorldPerPixel(camera, depth);
        float cap = label->size;
        // Far labels grow to stay readable: at 0.02 units a pixel, a minimum of 12 pixels raises a
        // cap height of 0.2 to 0.24.
        if (label->minPixelHeight > 0.0f) cap = std::max(cap, label->minPixelHeight * worldPerPixel);
        if (cap <= 0.0f) continue;
        const float em = cap / CapHeightPerEm;
        // Rasterised near the size it shows, within what a glyph page holds comfortably.
        const int pixelSize = RasterSize(em / worldPerPixel);
        // Makes up for the rounding in RasterSize: with 18 pixels wanted and 20 rasterised, each
        // glyph pixel covers 0.9 of a screen pixel.
        const float unitsPerPixel = em / float(pixelSize);

        engine::ui::Font& font = fonts.Face(label->bold);
        const std::u32string text = engine::ui::RichText::DecodeUtf8(label->text);
        glyphs.clear();
        float pen = 0.0f;
        char32_t previous = 0;
        for (char32_t ch : text) {
            // Kerning and advance take em, not the raster size, so letter spacing doesn't jump
            // when RasterSize changes step.
            if (previous) pen += font.Kerning(previous, ch, em);
            const engine::ui::Font::Glyph& g = font.Rasterize(ch, pixelSize, fonts.atlas());
            // A glyph with no image adds no quad, yet the pen still moves past it.
            if (g.textureId != 0 && g.size.x > 0.0f && g.size.y > 0.0f) {
                const Vec2 topLeft(pen + g.offset.x * unitsPerPixel, g.offset.y * unitsPerPixel);
                const Vec2 size = g.size * unitsPerPixel;
                glyphs.push_back({{topLeft.x, topLeft.y - size.y},
                                  {topLeft.x + size.x, topLeft.y},
                                  g.uvTopLeft,
                                  g.uvBottomRight,
                                  g.textureId});
            }
            pen += font.Advance(ch, em);
            previous = ch;
        }
        if (glyphs.empty()) continue;
        ++labelsDrawn_;

        // Centred on the anchor: across by the pen's travel, up and down by the capitals.
        const Vec2 centre(pen * 0.5f, cap * 0.5f);
        auto emit = [&](Vec2 shift, const Vec4& color) {
            for (const Placed& p : glyphs) {
                const Vec2 lo = p.min - centre + shift, hi = p.max - centre + shift;
                const Vec3 corners[4] = {
                    anchor + camera.right * lo.x + camera.up * lo.y, anchor + camera.right * hi.x + camera.up * lo.y,
                    anchor + camera.right * hi.x + camera.up * hi.y, anchor + camera.right * lo.x + camera.up * hi.y};
                Quad(corners, p.uvTopLeft, p.uvBottomRight, color, p.textureId, label->depthTest);
            }
        };
        // Eight shifted copies form the outline, 0.7071 putting the diagonal ones at the same
        // distance w as the straight ones. They come before the fill so that it lands on top.
        if (label->outlineWidth > 0.0f && label->outlineColor.a > 0.0f) {
            const float w = label->outlineWidth * cap;
            const float d = w * 0.7071f;
            const Vec2 around[8] = {{w, 0}, {-w, 0}, {0, w}, {0, -w}, {d, d}, {-d, d}, {d, -d}, {-d, -d}};
            for (const Vec2& shift : around) emit(shift, label->outlineColor);
        }
        emit(Vec2(0.0f), label->color);
    }
}

} // namespace orrivex::desktop
