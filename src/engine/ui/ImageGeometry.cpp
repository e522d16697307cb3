/*
 * Writes the triangles for whole, 9-sliced and partly filled pictures. Simple and the filled
 * routines map the same 0..1 fractions to a position and a texture coordinate, so shape and
 * picture stay matched, while Sliced pairs scaled borders with their share of the sprite. Without
 * a sprite the fraction itself serves as the texture coordinate, and Sliced falls back to Simple.
 */
#include "engine/ui/ImageGeometry.h"

#include "engine/ui/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace orrivex::engine::ui {

namespace {

Vec2 UvAt(const Sprite* sprite, Vec2 fraction) { return sprite ? sprite->Uv(fraction) : fraction; }
Vec2 PointAt(const Rect& r, Vec2 fraction) { return r.min() + r.size() * fraction; }

} // namespace

Rect ImageGeometry::PreserveAspect(const Rect& rect, const Sprite* sprite) {
    if (!sprite || sprite->size().x <= 0.0f || sprite->size().y <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f)
        return rect;
    float spriteAspect = sprite->size().x / sprite->size().y;
    float rectAspect = rect.width / rect.height;
    Vec2 size = rect.size();
    // A 100 by 100 sprite in a 200 by 100 rectangle has aspect 1 against 2, so the width drops to
    // 100 and x moves in by 50.
    if (spriteAspect > rectAspect) size.y = rect.width / spriteAspect;
    else size.x = rect.height * spriteAspect;
    Vec2 c = rect.center();
    return {c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y};
}

void ImageGeometry::Simple(MeshBuilder& mesh, const Rect& rect, const Sprite* sprite, const Color& color) {
    mesh.AddRect(rect.min(), rect.max(), UvAt(sprite, {0, 0}), UvAt(sprite, {1, 1}), color);
}

void ImageGeometry::Sliced(MeshBuilder& mesh, const Rect& rect, const Sprite* sprite, const Color& color,
                           bool fillCenter, float pixelsPerUnitMultiplier) {
    if (!sprite || !sprite->HasBorder() || sprite->size().x <= 0.0f || sprite->size().y <= 0.0f) {
        Simple(mesh, rect, sprite, color);
        return;
    }
    const Vec4 b = sprite->border; // left, bottom, right, top in sprite pixels
    const float perUnit = pixelsPerUnitMultiplier > 0.0f ? pixelsPerUnitMultiplier : 1.0f;
    Vec4 e = b / perUnit;
    // Borders wider than the element shrink in proportion instead of overlapping.
    if (e.x + e.z > rect.width && e.x + e.z > 0.0f) {
        // Borders of 30 and 10 in a width of 20 give k = 0.5, so they become 15 and 5 and just
        // meet.
        float k = rect.width / (e.x + e.z);
        e.x *= k;
        e.z *= k;
    }
    if (e.y + e.w > rect.height && e.y + e.w > 0.0f) {
        float k = rect.height / (e.y + e.w);
        e.y *= k;
        e.w *= k;
    }
    const Vec2 s = sprite->size();
    const float xs[4] = {rect.x, rect.x + e.x, rect.xMax() - e.z, rect.xMax()};
    const float ys[4] = {rect.y, rect.y + e.y, rect.yMax() - e.w, rect.yMax()};
    // Texture fractions use the sprite's own borders, not the scaled ones, so a shrunken corner
    // still shows the whole corner of the sprite.
    const float fx[4] = {0.0f, b.x / s.x, 1.0f - b.z / s.x, 1.0f};
    const float fy[4] = {0.0f, b.y / s.y, 1.0f - b.w / s.y, 1.0f};
    uint32_t grid[4][4];
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) grid[j][i] = mesh.AddVertex({xs[i], ys[j]}, sprite->Uv({fx[i], fy[j]}), color);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            mesh.AddTriangle(grid[j][i], grid[j][i + 1], grid[j + 1][i + 1]);
            mesh.AddTriangle(grid[j + 1][i + 1], grid[j + 1][i], grid[j][i]);
        }
}

void ImageGeometry::FilledLinear(MeshBuilder& mesh, const Rect& rect, const Sprite* sprite, const Color& color,
                                 float amount, bool vertical, bool fromEnd) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    Vec2 lo(0.0f), hi(1.0f);
    const int axis = vertical ? 1 : 0;
    // The cut applies to both position and texture, so the picture is revealed rather than
    // squeezed: 0.25 from the end keeps fractions 0.75 to 1.
    if (fromEnd) lo[axis] = 1.0f - amount;
    else hi[axis] = amount;
    mesh.AddRect(PointAt(rect, lo), PointAt(rect, hi), UvAt(sprite, lo), UvAt(sprite, hi), color);
}

void ImageGeometry::FilledRadial(MeshBuilder& mesh, const Rect& rect, const Sprite* sprite, const Color& color,
                                 float amount, int origin, bool clockwise) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    static constexpr float StartAngles[4] = {-90.0f, 0.0f, 90.0f, 180.0f}; // bottom, right, top, left
    const float start = StartAngles[std::clamp(origin, 0, 3)];
    const float sweep = amount * 360.0f;
    const float dir = clockwise ? -1.0f : 1.0f;
    constexpr float Eps = 1e-3f;

    // Angles are taken in the element's square of fractions, so a quarter fill ends at an edge's middle
    // whatever the element's proportions.
    auto edgeFraction = [](float degrees) {
        float rad = glm::radians(degrees);
        Vec2 d(std::cos(rad), std::sin(rad));
        // Dividing by the larger component pushes the point from the circle out to the square's
        // edge: 45 degrees gives (1, 1), a corner.
        d /= std::max(std::fabs(d.x), std::fabs(d.y));
        return (d + Vec2(1.0f)) * 0.5f;
    };
    // Offsets from the start angle where the outline needs a vertex. Corners inside the sweep must
    // be among them, or the edge would cut across them. From the top, clockwise, at 0.25 the sweep
    // is 90 and only the corner at offset 45 is kept.
    std::vector<float> along{0.0f};
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        // Adding 720 keeps the dividend positive, as std::fmod would keep a minus sign.
        float d = std::fmod((corner - start) * dir + 720.0f, 360.0f);
        // A corner at the very end of the sweep, such as 45 for an amount of 0.125, would add an
        // empty triangle.
        if (d > Eps && d < sweep - Eps) along.push_back(d);
    }
    std::sort(along.begin(), along.end());
    // Kept corners lie below the sweep, so adding it after the sort keeps the order.
    along.push_back(sweep);

    const uint32_t centre = mesh.AddVertex(PointAt(rect, {0.5f, 0.5f}), UvAt(sprite, {0.5f, 0.5f}), color);
    uint32_t previous = 0;
    for (size_t i = 0; i < along.size(); ++i) {
        Vec2 f = edgeFraction(start + dir * along[i]);
        uint32_t v = mesh.AddVertex(PointAt(rect, f), UvAt(sprite, f), color);
        if (i > 0) mesh.AddTriangle(centre, previous, v);
        previous = v;
    }
}

} // namespace orrivex::engine::ui
