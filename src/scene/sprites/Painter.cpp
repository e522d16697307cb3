/*
 * Rasterises shapes given as signed distance functions into a float pixel buffer. The named shapes
 * all end in Shape, directly or through Stroke or Polygon, passing it a bounding box and a
 * distance lambda; Shape turns distance into coverage and Blend lays the colour over what is
 * already there. Call order is therefore paint order. The buffer stays premultiplied until ToImage
 * divides the alpha back out. A per-thread flag, read at construction, makes painters without a
 * buffer, which Shape skips.
 */
#include "scene/sprites/Painter.h"

#include <algorithm>
#include <cmath>

namespace orrivex::scene::sprites {

namespace {
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
thread_local bool onlySizes = false;
} // namespace

// Remembers the previous value rather than assuming false, so nested scopes restore correctly when
// they end in reverse order on the same thread.
Painter::SizesOnly::SizesOnly() : was_(onlySizes) { onlySizes = true; }
Painter::SizesOnly::~SizesOnly() { onlySizes = was_; }
bool Painter::OnlySizes() { return onlySizes; }

Vec4 Paint::At(float y) const {
    // A plain colour has y0 == y1, so this also keeps the division below from being by zero.
    if (y1 == y0) return top;
    return Mix(top, bottom, Clamp01((y - y0) / (y1 - y0)));
}

Vec4 Rgb(int r, int g, int b, float a) { return {float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f, a}; }
Vec4 Mix(const Vec4& a, const Vec4& b, float t) { return a + (b - a) * t; }
// Mixing towards opaque white would raise the alpha too, so the original w is put back.
Vec4 Lighter(const Vec4& c, float amount) {
    const Vec4 m = Mix(c, Vec4(1.0f), amount);
    return {m.x, m.y, m.z, c.w};
}
Vec4 Darker(const Vec4& c, float amount) { return {c.x * (1 - amount), c.y * (1 - amount), c.z * (1 - amount), c.w}; }
Vec4 Fade(const Vec4& c, float alpha) { return {c.x, c.y, c.z, c.w * alpha}; }

// A size of at least 1 keeps a negative value from wrapping to a huge one in the size_t product.
Painter::Painter(int width, int height) : width_(std::max(width, 1)), height_(std::max(height, 1)) {
    if (!onlySizes) pixels_.assign(size_t(width_) * size_t(height_), Vec4(0.0f));
}

// Source-over on premultiplied values: half-covered opaque white gives alpha 0.5 on an empty pixel
// and 0.75 when repeated. The coordinates are not checked here; Shape clamps them to the buffer.
void Painter::Blend(int x, int y, const Vec4& colour, float coverage) {
    const float a = colour.w * coverage;
    if (a <= 0.0f) return;
    Vec4& dst = pixels_[size_t(y) * size_t(width_) + size_t(x)];
    dst = Vec4(colour.x * a, colour.y * a, colour.z * a, a) + dst * (1.0f - a);
}

void Painter::Shape(const Vec2& min, const Vec2& max, const Distance& distance, const Paint& paint, float softness) {
    if (pixels_.empty()) return; // sizes only
    // The soft edge reaches softness / 2 beyond distance zero, so the padding holds it with room
    // for rounding. A box smaller than the shape would cut it off hard.
    const float pad = softness + 1.0f;
    const int x0 = std::max(0, int(std::floor(min.x - pad)));
    const int y0 = std::max(0, int(std::floor(min.y - pad)));
    const int x1 = std::min(width_ - 1, int(std::ceil(max.x + pad)));
    const int y1 = std::min(height_ - 1, int(std::ceil(max.y + pad)));
    const float soft = std::max(softness, 0.01f);
    for (int y = y0; y <= y1; ++y) {
        // Paint varies only with y, so one lookup serves the row; the 0.5 samples at pixel
        // centres.
        const Vec4 colour = paint.At(float(y) + 0.5f);
        for (int x = x0; x <= x1; ++x) {
            const float d = distance(Vec2(float(x) + 0.5f, float(y) + 0.5f));
            // With softness 1, distances -0.5, 0 and 0.5 give coverage 1, 0.5 and 0.
            const float coverage = Clamp01(0.5f - d / soft);
            if (coverage > 0.0f) Blend(x, y, colour, coverage);
        }
    }
}

void Painter::Stroke(const Vec2& min, const Vec2& max, const Distance& distance, float width, const Paint& paint) {
    const float half = width * 0.5f;
    Shape(
        min - Vec2(half), max + Vec2(half), [&](Vec2 p) { return std::fabs(distance(p)) - half; }, paint);
}

float Painter::CircleDistance(Vec2 p, Vec2 c, float r) { return glm::length(p - c) - r; }

float Painter::RoundRectDistance(Vec2 p, Vec2 min, Vec2 max, float radius) {
    const Vec2 centre = (min + max) * 0.5f;
    const Vec2 half = (max - min) * 0.5f;
    // Capping the radius at the shorter half side turns an oversized one into a pill end.
    radius = std::min({radius, half.x, half.y});
    // abs folds the four corners into one. For a 10 by 10 box with radius 2, the centre gives q =
    // -3 and a distance of -3 - 2 = -5.
    const Vec2 q = glm::abs(p - centre) - half + Vec2(radius);
    return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Painter::SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 pa = p - a, ba = b - a;
    const float len2 = glm::dot(ba, ba);
    // Clamping the projection to the segment gives lines round caps; equal end points give a dot.
    const float h = len2 > 0.0f ? Clamp01(glm::dot(pa, ba) / len2) : 0.0f;
    return glm::length(pa - ba * h);
}

float Painter::PolygonDistance(Vec2 p, const std::vector<Vec2>& v) {
    // Distance to the nearest edge, negative inside by the even-odd rule.
    float d2 = 1e30f;
    bool inside = false;
    // j trails i and starts at the last point, so the closing edge is included without repeating
    // the first point.
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        const Vec2 e = v[j] - v[i], w = p - v[i];
        const float len2 = glm::dot(e, e);
        const Vec2 b = w - e * (len2 > 0.0f ? Clamp01(glm::dot(w, e) / len2) : 0.0f);
        d2 = std::min(d2, glm::dot(b, b));
        // The one-sided comparison counts a vertex shared by two edges once, and rules out
        // horizontal edges before the division.
        if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
            inside = !inside;
    }
    return inside ? -std::sqrt(d2) : std::sqrt(d2);
}

void Painter::Circle(Vec2 c, float r, const Paint& paint, float softness) {
    Shape(
        c - Vec2(r), c + Vec2(r), [&](Vec2 p) { return CircleDistance(p, c, r); }, paint, softness);
}

void Painter::Ellipse(Vec2 c, Vec2 radii, const Paint& paint) {
    // An approximation good to a fraction of a pixel for the gentle ellipses the pictures use.
    const float k = std::min(radii.x, radii.y);
    Shape(
        c - radii, c + radii,
        [&](Vec2 p) {
            const Vec2 q = (p - c) / radii;
            const float len = glm::length(q);
            // Scaling by the smaller radius is exact along the short axis; along the long one the
            // edge comes out softer.
            return (len - 1.0f) * k;
        },
        paint);
}

void Painter::Ring(Vec2 c, float r, float width, const Paint& paint) {
    const float half = width * 0.5f;
    Shape(
        c - Vec2(r + half), c + Vec2(r + half), [&](Vec2 p) { return std::fabs(CircleDistance(p, c, r)) - half; },
        paint);
}

void Painter::RoundRect(Vec2 min, Vec2 max, float radius, const Paint& paint, float softness) {
    Shape(
        min, max, [&](Vec2 p) { return RoundRectDistance(p, min, max, radius); }, paint, softness);
}

void Painter::RoundRectStroke(Vec2 min, Vec2 max, float radius, float width, const Paint& paint) {
    Stroke(
        min, max, [&](Vec2 p) { return RoundRectDistance(p, min, max, radius); }, width, paint);
}

void Painter::Line(Vec2 a, Vec2 b, float width, const Paint& paint) {
    const float half = width * 0.5f;
    Shape(
        glm::min(a, b) - Vec2(half), glm::max(a, b) + Vec2(half),
        [&](Vec2 p) { return SegmentDistance(p, a, b) - half; }, paint);
}

namespace {
void Bounds(const std::vector<Vec2>& points, Vec2& min, Vec2& max) {
    // Starts inside out so that the first point sets both corners; callers reject lists of under
    // three points first.
    min = Vec2(1e30f);
    max = Vec2(-1e30f);
    for (const Vec2& p : points) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
}
} // namespace

void Painter::Polygon(const std::vector<Vec2>& points, const Paint& paint, float softness) {
    if (points.size() < 3) return;
    Vec2 min, max;
    Bounds(points, min, max);
    Shape(
        min, max, [&](Vec2 p) { return PolygonDistance(p, points); }, paint, softness);
}

void Painter::PolygonStroke(const std::vector<Vec2>& points, float width, const Paint& paint) {
    if (points.size() < 3) return;
    Vec2 min, max;
    Bounds(points, min, max);
    Stroke(
        min, max, [&](Vec2 p) { return PolygonDistance(p, points); }, width, paint);
}

void Painter::Pie(Vec2 c, float r, float a0, float a1, const Paint& paint) {
    std::vector<Vec2> points{c};
    // Each step turns by at most Pi / 32, so a quarter circle takes 16.
    const int steps = std::max(2, int(std::ceil((a1 - a0) / (Pi / 32.0f))));
    for (int i = 0; i <= steps; ++i) {
        const float a = a0 + (a1 - a0) * float(i) / float(steps);
        points.push_back(c + Vec2(std::cos(a), std::sin(a)) * r);
    }
    Polygon(points, paint);
}

void Painter::Star(Vec2 c, float outer, float inner, int count, float rotation, const Paint& paint) {
    std::vector<Vec2> points;
    for (int i = 0; i < count * 2; ++i) {
        // Tips and notches alternate every Pi / count; the -Pi / 2 puts the first tip at the top
        // when rotation is 0.
        const float a = rotation - Pi / 2.0f + Pi * float(i) / float(count);
        points.push_back(c + Vec2(std::cos(a), std::sin(a)) * (i % 2 == 0 ? outer : inner));
    }
    Polygon(points, paint);
}

void Painter::Shadow(const Vec2& min, const Vec2& max, const Distance& distance, Vec2 offset, float blur, float alpha) {
    Shape(
        min + offset - Vec2(blur), max + offset + Vec2(blur),
        [&](Vec2 p) { return distance(p - offset) + blur * 0.5f; }, Vec4(0.0f, 0.0f, 0.0f, alpha), blur);
}

engine::Image Painter::ToImage() const {
    engine::Image image(width_, height_);
    auto& out = image.pixels();
    for (size_t i = 0; i < pixels_.size(); ++i) {
        const Vec4& p = pixels_[i];
        const float a = Clamp01(p.w);
        // Undoes the premultiplication, with empty pixels kept from dividing by zero: a stored 0.5
        // at alpha 0.5 becomes 255 with alpha 128.
        const Vec4 straight = a > 0.0f ? Vec4(p.x / a, p.y / a, p.z / a, a) : Vec4(0.0f);
        for (int k = 0; k < 4; ++k) out[i * 4 + size_t(k)] = uint8_t(std::lround(Clamp01(straight[k]) * 255.0f));
    }
    return image;
}

} // namespace orrivex::scene::sprites
