#include "scene/sprites/Pictures.h"

#include <cmath>

namespace orrivex::scene::sprites {

using engine::ui::SpriteAtlas;

namespace {

Vec2 Towards(float angle, float r) { return Vec2(std::cos(angle), std::sin(angle)) * r; }

// The wheel seen from the front, turned by the spin screen about its centre. Its slices lie with their
// middles at 22.5° + k·45° from the top, so the segments part at the top and at every 45° from it. No
// light from one side is painted in: the wheel turns, and a highlight would turn with it.
SpriteAtlas::Entry Wheel() {
    constexpr int S = 256;
    constexpr float R = 112.0f; // the disc; the rim picture shows around it
    const Vec2 c(S / 2.0f, S / 2.0f);
    const Vec4 colours[] = {Rgb(214, 72, 58), Rgb(58, 128, 206), Rgb(76, 168, 78), Rgb(142, 86, 212)};
    Painter p(S, S);
    p.Circle(c, R + 4, InkColour());
    for (int i = 0; i < 8; ++i) {
        const float a0 = -Pi / 2 + Pi / 4 * float(i), a1 = a0 + Pi / 4;
        const Vec4 colour = colours[i % 4];
        p.Pie(c, R, a0, a1, colour);
        // A lighter band towards the hub, a darker one along the edge: depth without a light direction.
        p.Pie(c, R * 0.42f, a0, a1, Lighter(colour, 0.18f));
    }
    p.Ring(c, R - 4, 8, Fade(Vec4(0, 0, 0, 1), 0.16f));
    p.Ring(c, R * 0.42f, 2, Fade(Vec4(1.0f), 0.35f));
    // Dividers with a peg where each meets the edge.
    for (int i = 0; i < 8; ++i) {
        const float a = -Pi / 2 + Pi / 4 * float(i);
        p.Line(c + Towards(a, 18), c + Towards(a, R), 5, InkColour());
        p.Line(c + Towards(a, 18), c + Towards(a, R - 1), 2, Rgb(255, 236, 180));
    }
    for (int i = 0; i < 8; ++i) {
        const Vec2 at = c + Towards(-Pi / 2 + Pi / 4 * float(i), R - 8);
        p.Circle(at, 6.5f, InkColour());
        p.Circle(at, 4.5f, Paint::Vertical(Rgb(255, 245, 200), GoldFace, at.y - 4.5f, at.y + 4.5f));
    }
    // The hub: a gold boss with a darker ring and a bright middle.
    p.Circle(c, 24, InkColour());
    p.Circle(c, 21, GoldEdge);
    p.Circle(c, 17, GoldFace);
    p.Circle(c, 8, Rgb(255, 240, 190));
    return {"Wheel", p.ToImage(), Vec4(0.0f)};
}

// The frame the wheel turns in: a ring with bulbs, open in the middle. Painted light and neutral for
// its tint (gold), and round: the spin screen stretches it into the ellipse the tilted wheel makes, so
// the ring and its bulbs foreshorten as the wheel does.
SpriteAtlas::Entry WheelRim() {
    constexpr int S = 256;
    const Vec2 c(S / 2.0f, S / 2.0f);
    // The spin screen lays the wheel (400 across, its disc with the outline 116 of 128) inside the rim
    // (424 across): the disc ends at 109 of the rim's 128, so the ring starts just under it.
    constexpr float Outer = 123.0f, Inner = 104.0f;
    auto ring = [&](Vec2 q) {
        const float d = glm::length(q - c);
        return std::max(d - Outer, Inner - d);
    };
    Painter p(S, S);
    p.Shadow(c - Vec2(Outer), c + Vec2(Outer), ring, Vec2(0, 3), 4, 0.3f);
    Outlined(p, c - Vec2(Outer), c + Vec2(Outer), ring,
             Paint::Vertical(Vec4(1.0f), Rgb(178, 178, 178), c.y - Outer, c.y + Outer), 3);
    p.Ring(c, Outer - 3, 2.5f, Fade(Vec4(1.0f), 0.7f));
    p.Ring(c, Inner + 3, 2, Fade(Rgb(120, 120, 120), 0.6f));
    constexpr int Bulbs = 16;
    const float mid = (Outer + 110.0f) * 0.5f; // on the part of the ring that shows
    for (int i = 0; i < Bulbs; ++i) {
        const Vec2 at = c + Towards(-Pi / 2 + 2 * Pi * float(i) / float(Bulbs), mid);
        p.Circle(at, 8, Fade(Vec4(1.0f), 0.5f), 6.0f); // a glow
        p.Circle(at, 5.5f, InkColour());
        p.Circle(at, 4, Vec4(1.0f));
    }
    return {"WheelRim", p.ToImage(), Vec4(0.0f)};
}

// The marker over the wheel: a round head on top tapering to a point that dips into the wheel. Light and
// neutral for its tint (red).
SpriteAtlas::Entry WheelPointer() {
    constexpr int W = 48, H = 64;
    Painter p(W, H);
    const Vec2 head(W / 2.0f, 19);
    const std::vector<Vec2> tip{head + Vec2(-15, 4), head + Vec2(15, 4), Vec2(W / 2.0f, H - 5)};
    auto shape = [&](Vec2 q) {
        return std::min(Painter::CircleDistance(q, head, 15), Painter::PolygonDistance(q, tip));
    };
    p.Shadow(Vec2(4), Vec2(W - 4, H - 4), shape, Vec2(0, 3), 4, 0.35f);
    Outlined(p, Vec2(6, 3), Vec2(W - 6, H - 4), shape, Paint::Vertical(Vec4(1.0f), Rgb(170, 170, 170), 4, H - 4), 3);
    p.Circle(head, 6.5f, InkColour());
    p.Circle(head, 4.5f, Rgb(255, 236, 170));
    p.Ellipse(head + Vec2(-6, -7), Vec2(4, 2.5f), Fade(Vec4(1.0f), 0.7f));
    return {"WheelPointer", p.ToImage(), Vec4(0.0f)};
}

} // namespace

Entries WheelPictures() {
    Entries out;
    out.push_back(Wheel());
    out.push_back(WheelRim());
    out.push_back(WheelPointer());
    return out;
}

} // namespace orrivex::scene::sprites
