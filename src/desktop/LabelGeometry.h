// Floating world text (TextLabel3D) as camera-facing glyph quads. Each label is laid out on one line,
// centred on its anchor, with its letters rasterised at the size they appear on screen so they stay
// sharp near and far; a minimum pixel height enlarges far labels. The outline is the text drawn in
// the outline colour at eight small offsets underneath. Quads are grouped into draws by glyph page
// and depth testing, in label order.
// No GL here: the renderer uploads what this builds.
#pragma once

#include "desktop/BillboardBuilder.h"

#include <vector>

namespace orrivex::engine {
class TextLabel3D;
}

namespace orrivex::engine::ui {
class FontLibrary;
}

namespace orrivex::desktop {

using engine::TextLabel3D;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using engine::ui::FontLibrary;

namespace ui {}

struct LabelBatch {
    uint32_t textureId = 0;
    bool depthTest = true;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

struct LabelCamera {
    Vec3 eye{0.0f};
    Vec3 forward{0, 0, 1};
    Vec3 right{1, 0, 0};
    Vec3 up{0, 1, 0};
    float verticalFovDegrees = 60.0f;
    float nearClip = 0.3f;
    int viewportHeight = 960; // pixels
};

class LabelGeometry {
public:
    // DejaVu Sans capitals stand about 0.73 of the em.
    static constexpr float CapHeightPerEm = 0.73f;

    void Build(const std::vector<TextLabel3D*>& labels, const LabelCamera& camera, engine::ui::FontLibrary& fonts);

    const std::vector<BillboardVertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    const std::vector<LabelBatch>& batches() const { return batches_; }
    int labelsDrawn() const { return labelsDrawn_; }

    // World units per screen pixel at `depth` in front of the camera.
    static float WorldPerPixel(const LabelCamera& camera, float depth);
    // The em size in pixels that glyphs are rasterised at for an exact one: exact while small, then in
    // steps that widen with the size, so a camera that zooms slowly does not make new glyphs (and
    // fill new glyph pages) every frame. The quads keep their exact size either way.
    static int RasterSize(float exactPixels);

private:
    void Quad(const Vec3 (&corners)[4], Vec2 uvTopLeft, Vec2 uvBottomRight, const Vec4& color, uint32_t textureId,
              bool depthTest);

    std::vector<BillboardVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<LabelBatch> batches_;
    int labelsDrawn_ = 0;
};

} // namespace orrivex::desktop
