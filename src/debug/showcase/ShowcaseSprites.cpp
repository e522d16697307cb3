#include "debug/showcase/ShowcaseSprites.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace orrivex::debug {
namespace {

using engine::Image;
using engine::Rgba8;
using engine::ui::SpriteAtlas;

uint8_t Byte(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Paints every pixel from its centre point (x, y in pixels, rows from the top): colour and coverage.
Image Paint(int w, int h, const std::function<engine::Vec4(float x, float y)>& shade) {
    Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const engine::Vec4 c = shade(float(x) + 0.5f, float(y) + 0.5f);
            image.Set(x, y, {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)});
        }
    return image;
}

// Signed distance to a rounded rectangle of the picture's size (negative inside).
float RoundedBox(float x, float y, float w, float h, float radius) {
    const float qx = std::abs(x - w * 0.5f) - (w * 0.5f - radius);
    const float qy = std::abs(y - h * 0.5f) - (h * 0.5f - radius);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// White, so the element's colour tints it: a light top edge and a slightly darker lower half.
Image Panel(int size, float radius) {
    return Paint(size, size, [=](float x, float y) {
        const float d = RoundedBox(x, y, float(size), float(size), radius);
        float shade = 1.0f - 0.12f * (y / float(size));
        if (y < 3.0f) shade = 1.0f;                       // the light top edge
        if (d > -2.0f && y > size * 0.5f) shade *= 0.85f; // a darker rim below
        return engine::Vec4(shade, shade, shade, Coverage(d));
    });
}

Image Disc(int size) {
    return Paint(size, size, [=](float x, float y) {
        const float r = float(size) * 0.5f;
        return engine::Vec4(1.0f, 1.0f, 1.0f, Coverage(std::hypot(x - r, y - r) - (r - 1.0f)));
    });
}

Image Ring(int size, float thickness) {
    return Paint(size, size, [=](float x, float y) {
        const float r = float(size) * 0.5f;
        const float d = std::abs(std::hypot(x - r, y - r) - (r - 1.0f - thickness * 0.5f)) - thickness * 0.5f;
        return engine::Vec4(1.0f, 1.0f, 1.0f, Coverage(d));
    });
}

Image Check(int size) {
    // Two strokes: down to the bottom point, then up to the top right.
    const engine::Vec2 a(size * 0.18f, size * 0.52f), b(size * 0.42f, size * 0.76f), c(size * 0.84f, size * 0.24f);
    auto segment = [](engine::Vec2 p, engine::Vec2 from, engine::Vec2 to) {
        const engine::Vec2 d = to - from;
        const float t = std::clamp(glm::dot(p - from, d) / glm::dot(d, d), 0.0f, 1.0f);
        return glm::length(p - (from + d * t));
    };
    return Paint(size, size, [=](float x, float y) {
        const engine::Vec2 p(x, y);
        const float d = std::min(segment(p, a, b), segment(p, b, c)) - size * 0.09f;
        return engine::Vec4(1.0f, 1.0f, 1.0f, Coverage(d));
    });
}

// Three stripes in colours picked from the language's name, so every language gets its own flag.
Image Flag(const std::string& language) {
    const size_t h = std::hash<std::string>{}(language);
    auto hue = [&](int shift) {
        const float t = float((h >> shift) & 0xFF) / 255.0f;
        return engine::Vec3(0.5f + 0.5f * std::cos(6.283f * (t + 0.0f)), 0.5f + 0.5f * std::cos(6.283f * (t + 0.33f)),
                            0.5f + 0.5f * std::cos(6.283f * (t + 0.67f)));
    };
    const engine::Vec3 stripes[3] = {hue(0), engine::Vec3(0.96f), hue(8)};
    return Paint(48, 32, [&](float x, float y) {
        const float d = RoundedBox(x, y, 48.0f, 32.0f, 4.0f);
        const engine::Vec3 c = stripes[std::min(int(y / (32.0f / 3.0f)), 2)];
        return engine::Vec4(c, Coverage(d));
    });
}

} // namespace

SpriteAtlas BuildShowcaseAtlas(engine::TextureRegistry& textures, const std::vector<std::string>& languages) {
    std::vector<SpriteAtlas::Entry> entries;
    entries.push_back({"Panel", Panel(48, 14.0f), engine::Vec4(18.0f)});
    entries.push_back({"Button", Panel(48, 18.0f), engine::Vec4(20.0f)});
    entries.push_back({"Bar", Panel(24, 10.0f), engine::Vec4(11.0f)});
    entries.push_back({"Disc", Disc(64), engine::Vec4(0.0f)});
    entries.push_back({"Ring", Ring(96, 14.0f), engine::Vec4(0.0f)});
    entries.push_back({"Check", Check(40), engine::Vec4(0.0f)});
    for (const std::string& language : languages)
        entries.push_back({"lang" + language, Flag(language), engine::Vec4(0.0f)});
    return SpriteAtlas::Pack("ShowcaseAtlas", std::move(entries), textures);
}

} // namespace orrivex::debug
