/*
 * Paints six small greyscale pictures pixel by pixel and registers them under fixed names.
 * EnsureParticleSprites walks a table that pairs each name with a painter; a painter hands Paint a
 * shading function, and Paint calls it once per pixel and packs the result into an image. Painting
 * happens just for names the registry lacks, so repeated calls cost a few lookups.
 */
#include "scene/models/ParticleSprites.h"

#include "engine/ui/texture/TextureRegistry.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace orrivex::scene::models {

using namespace engine;

namespace {

constexpr int Size = 32;

// Clamping comes first so that an out-of-range shade saturates instead of wrapping in the byte;
// 0.5 becomes 127.5 and rounds to 128.
uint8_t Byte(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Paints every pixel from its position in [-1, 1]² (y up): grey level and alpha.
Image Paint(const std::function<void(float x, float y, float& grey, float& alpha)>& shade) {
    Image image(Size, Size);
    for (int py = 0; py < Size; ++py)
        for (int px = 0; px < Size; ++px) {
            // The added 0.5 samples pixel centres, which keeps the picture symmetric: column 0
            // gives -0.96875 and column 31 gives 0.96875.
            const float x = (float(px) + 0.5f) / Size * 2.0f - 1.0f;
            const float y = 1.0f - (float(py) + 0.5f) / Size * 2.0f;
            float grey = 1.0f, alpha = 0.0f;
            shade(x, y, grey, alpha);
            const uint8_t g = Byte(grey);
            image.Set(px, py, Rgba8{g, g, g, Byte(alpha)});
        }
    return image;
}

// A smooth edge: 1 inside `r`, 0 beyond `r + w`.
float Edge(float d, float r, float w = 0.08f) { return std::clamp((r + w - d) / w, 0.0f, 1.0f); }

Image Coin() {
    return Paint([](float x, float y, float& grey, float& alpha) {
        const float d = std::sqrt(x * x + y * y);
        // Opaque up to 0.86 and gone at 0.94, so the soft edge ends before the picture's border at
        // 1.
        alpha = Edge(d, 0.86f);
        // The rim a shade darker than the face, a raised inner ring and a highlight at the upper left.
        grey = d > 0.7f ? 0.72f : (d > 0.55f && d < 0.62f ? 0.8f : 0.95f);
        const float h = std::sqrt((x + 0.35f) * (x + 0.35f) + (y - 0.35f) * (y - 0.35f));
        if (h < 0.22f) grey = 1.0f;
    });
}

Image Glow() {
    return Paint([](float x, float y, float& grey, float& alpha) {
        const float d = std::sqrt(x * x + y * y);
        grey = 1.0f;
        // The clamp must come before the power: in the corners d exceeds 1, and squaring the
        // negative difference would light them up again.
        alpha = std::pow(std::clamp(1.0f - d, 0.0f, 1.0f), 2.0f);
    });
}

Image Spark() {
    return Paint([](float x, float y, float& grey, float& alpha) {
        const float d = std::sqrt(x * x + y * y);
        grey = 1.0f;
        // The larger of a tight core, gone at d = 0.625, and a faint halo that reaches d = 1.
        alpha = std::max(std::pow(std::clamp(1.0f - d * 1.6f, 0.0f, 1.0f), 1.5f),
                         0.5f * std::pow(std::clamp(1.0f - d, 0.0f, 1.0f), 3.0f));
    });
}

Image Star() {
    return Paint([](float x, float y, float& grey, float& alpha) {
        const float ax = std::abs(x), ay = std::abs(y);
        // Four points along the axes: the edge pulls in towards the diagonals.
        const float star = std::min(ax, ay) * 3.2f + std::max(ax, ay);
        grey = 1.0f;
        // Along an axis the solid part reaches 0.9, but on a diagonal x = y it ends near 0.21 (0.9
        // / 4.2), which makes the points.
        alpha = Edge(star, 0.9f, 0.15f);
    });
}

Image Chunk() {
    return Paint([](float x, float y, float& grey, float& alpha) {
        // An irregular pentagon-ish lump, lit from the upper left.
        const float a = std::atan2(y, x);
        // The radius swings between 0.60 and 0.84. The angle's factor must stay a whole number, or
        // the outline would break where atan2 jumps from pi to -pi.
        const float r = 0.72f + 0.12f * std::sin(a * 5.0f + 0.7f);
        const float d = std::sqrt(x * x + y * y);
        alpha = Edge(d, r, 0.05f);
        grey = 0.75f + 0.25f * std::clamp(-x * 0.6f + y * 0.6f, -1.0f, 1.0f);
    });
}

Image Smoke() {
    return Paint([](float x, float y, float& grey, float& alpha) {
        const float d = std::sqrt(x * x + y * y);
        const float lumps = 0.08f * std::sin(std::atan2(y, x) * 6.0f);
        grey = 0.9f + 0.1f * y;
        alpha = 0.8f * std::pow(std::clamp(1.0f - (d - lumps) / 0.95f, 0.0f, 1.0f), 1.4f);
    });
}

} // namespace

void EnsureParticleSprites(TextureRegistry* registry) {
    if (!registry) return;
    struct Entry {
        const char* name;
        Image (*paint)();
    };
    // Particle settings refer to sprites by these names. A picture already registered under one of
    // them is kept, not repainted.
    static const Entry entries[] = {{"coin", Coin}, {"glow", Glow},   {"spark", Spark},
                                    {"star", Star}, {"chunk", Chunk}, {"smoke", Smoke}};
    for (const Entry& e : entries)
        if (registry->Find(e.name) == TextureRegistry::None) registry->Add(e.name, e.paint());
}

} // namespace orrivex::scene::models
