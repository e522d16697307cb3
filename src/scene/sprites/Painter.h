// A small vector painter for the interface's procedural pictures: filled and stroked shapes with
// smooth edges (signed distances, so an edge is exactly one pixel soft at any size), soft shadows,
// vertical gradients, composited over each other with straight-alpha "over". Coordinates are pixels
// with y growing downwards, as in engine::Image. Each shape only visits the pixels of its bounds.
#pragma once

#include "engine/MathTypes.h"
#include "engine/ui/texture/Image.h"

#include <functional>
#include <numbers>
#include <vector>

namespace orrivex::scene::sprites {

using engine::Vec2;
using engine::Vec4;

// A colour, or a vertical gradient from `top` at y0 to `bottom` at y1.
struct Paint {
    Vec4 top{1.0f};
    Vec4 bottom{1.0f};
    float y0 = 0.0f;
    float y1 = 0.0f;

    Paint() = default;
    Paint(const Vec4& c) : top(c), bottom(c) {} // NOLINT: a colour is a paint
    static Paint Vertical(const Vec4& top, const Vec4& bottom, float y0, float y1) {
        Paint p;
        p.top = top;
        p.bottom = bottom;
        p.y0 = y0;
        p.y1 = y1;
        return p;
    }
    Vec4 At(float y) const;
};

inline constexpr float Pi = std::numbers::pi_v<float>;

// Colour helpers: 0..255 components, and mixing towards white or black.
Vec4 Rgb(int r, int g, int b, float a = 1.0f);
Vec4 Lighter(const Vec4& c, float amount);
Vec4 Darker(const Vec4& c, float amount);
Vec4 Mix(const Vec4& a, const Vec4& b, float t);
Vec4 Fade(const Vec4& c, float alpha);

class Painter {
public:
    // Signed distance in pixels from a point to a shape's edge: negative inside.
    using Distance = std::function<float(Vec2)>;

    Painter(int width, int height);

    // While one of these lives on a thread, the painters made there keep only their sizes: every shape
    // is skipped and ToImage gives a transparent picture of the right size. A run without a window
    // needs the pictures' sizes (the layout and the hit tests read them) but never their pixels.
    class SizesOnly {
    public:
        SizesOnly();
        ~SizesOnly();
        SizesOnly(const SizesOnly&) = delete;
        SizesOnly& operator=(const SizesOnly&) = delete;

    private:
        bool was_;
    };
    static bool OnlySizes();

    int width() const { return width_; }
    int height() const { return height_; }

    // Fills where the distance is negative. `softness` widens the edge (shadows and glows).
    void Shape(const Vec2& min, const Vec2& max, const Distance& distance, const Paint& paint, float softness = 1.0f);
    // Strokes the shape's edge with a line of the given width, centred on it.
    void Stroke(const Vec2& min, const Vec2& max, const Distance& distance, float width, const Paint& paint);

    void Circle(Vec2 c, float r, const Paint& paint, float softness = 1.0f);
    void Ellipse(Vec2 c, Vec2 radii, const Paint& paint);
    void Ring(Vec2 c, float r, float width, const Paint& paint);
    void RoundRect(Vec2 min, Vec2 max, float radius, const Paint& paint, float softness = 1.0f);
    void RoundRectStroke(Vec2 min, Vec2 max, float radius, float width, const Paint& paint);
    void Line(Vec2 a, Vec2 b, float width, const Paint& paint);
    void Polygon(const std::vector<Vec2>& points, const Paint& paint, float softness = 1.0f);
    void PolygonStroke(const std::vector<Vec2>& points, float width, const Paint& paint);
    // A pie slice from angle a0 to a1 (radians, 0 to the right, growing clockwise on screen).
    void Pie(Vec2 c, float r, float a0, float a1, const Paint& paint);
    void Star(Vec2 c, float outer, float inner, int points, float rotation, const Paint& paint);

    // A shape's soft shadow: the shape filled dark, offset and blurred.
    void Shadow(const Vec2& min, const Vec2& max, const Distance& distance, Vec2 offset, float blur, float alpha);

    engine::Image ToImage() const;

    // Distance functions for custom shapes.
    static float CircleDistance(Vec2 p, Vec2 c, float r);
    static float RoundRectDistance(Vec2 p, Vec2 min, Vec2 max, float radius);
    static float SegmentDistance(Vec2 p, Vec2 a, Vec2 b);
    static float PolygonDistance(Vec2 p, const std::vector<Vec2>& points);

private:
    void Blend(int x, int y, const Vec4& colour, float coverage);

    int width_;
    int height_;
    std::vector<Vec4> pixels_; // premultiplied
};

} // namespace orrivex::scene::sprites
