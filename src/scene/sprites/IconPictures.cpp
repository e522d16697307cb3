/*
 * Draws the interface's icons in code, one atlas entry per picture, each with the name it is
 * stored under. Every function paints on its own canvas from back to front, so the order of calls
 * decides what covers what, and dark ink goes down before the fill it surrounds. Most coordinates
 * are offsets from the canvas centre, with y growing downwards. Shapes too complex for the
 * painter's ready-made calls are given as distance functions, negative inside, where min joins two
 * shapes and max keeps their overlap. IconPictures collects the results in one list.
 */
#include "scene/sprites/Pictures.h"

#include <cmath>

namespace orrivex::scene::sprites {

using engine::ui::SpriteAtlas;

namespace {

constexpr int S = 96;
// The centre, (48, 48). Offsets from it therefore have 48 pixels of room in each direction, ink
// included.
const Vec2 C(S / 2.0f, S / 2.0f);
const Vec4 Steel = Rgb(196, 204, 214);
const Vec4 Wood = Rgb(160, 104, 58);

// The stroke has to come first: the fill then covers whatever part of it lies inside the polygon,
// and the outer part stays as the outline.
void OutlinedPolygon(Painter& p, const std::vector<Vec2>& points, const Paint& fill, float ink = 5.0f) {
    p.PolygonStroke(points, ink, InkColour());
    p.Polygon(points, fill);
}

// The ink adds to the radius, so a circle of 40 with the default ink takes up 43 of the 48 pixels
// from centre to edge.
void OutlinedCircle(Painter& p, Vec2 c, float r, const Paint& fill, float ink = 3.0f) {
    p.Circle(c, r + ink, InkColour());
    p.Circle(c, r, fill);
}

// Growing the corner radius by the same amount as the sides keeps the rim equally wide round the
// corners: radius 4 with ink 3 gives an outer radius of 7 about the same corner centres.
void OutlinedRect(Painter& p, Vec2 min, Vec2 max, float radius, const Paint& fill, float ink = 3.0f) {
    p.RoundRect(min - Vec2(ink), max + Vec2(ink), radius + ink, InkColour());
    p.RoundRect(min, max, radius, fill);
}

// Shades from a lighter top to a darker bottom. y0 and y1 are canvas positions, not offsets from
// the centre, which is why callers add C.y: the trophy's cup, from -36 to 10, passes 12 and 58.
Paint Down(const Vec4& c, float y0, float y1) { return Paint::Vertical(Lighter(c, 0.3f), Darker(c, 0.1f), y0, y1); }

SpriteAtlas::Entry Trophy() {
    Painter p(S, S);
    // Handles, cup, stem and a wooden base.
    p.Ring(C + Vec2(-26, -16), 12, 9, InkColour());
    // Both dark rings come before the narrower gold ones, which leaves a dark rim on either side
    // of the gold.
    p.Ring(C + Vec2(26, -16), 12, 9, InkColour());
    p.Ring(C + Vec2(-26, -16), 12, 4, GoldEdge);
    p.Ring(C + Vec2(26, -16), 12, 4, GoldEdge);
    const std::vector<Vec2> cup{C + Vec2(-28, -36), C + Vec2(28, -36), C + Vec2(22, -4),
                                C + Vec2(8, 10),    C + Vec2(-8, 10),  C + Vec2(-22, -4)};
    // Drawn after the handles so that the cup hides their inner halves and they seem to grow out
    // of its sides.
    OutlinedPolygon(p, cup, Down(GoldFace, C.y - 36, C.y + 10));
    OutlinedRect(p, C + Vec2(-6, 10), C + Vec2(6, 24), 1, GoldEdge);
    OutlinedRect(p, C + Vec2(-22, 24), C + Vec2(22, 38), 4, Down(Wood, C.y + 24, C.y + 38));
    p.Star(C + Vec2(0, -16), 10, 4.5f, 5, 0, Rgb(255, 245, 190));
    // A translucent white strip near the left edge serves as the highlight; it must stay above the
    // cup's fill.
    p.RoundRect(C + Vec2(-22, -33), C + Vec2(-14, -8), 3, Fade(Vec4(1.0f), 0.4f));
    return {"Trophy", p.ToImage(), Vec4(0.0f)};
}

SpriteAtlas::Entry Gear() {
    Painter p(S, S);
    std::vector<Vec2> teeth;
    const int n = 8;
    // Four points make one tooth, 32 in all at steps of 11.25 degrees. Points 0 and 1 lie at
    // radius 40 and points 2 and 3 at 31, so the outline runs along the tooth's top, drops, runs
    // along the gap and rises again.
    for (int i = 0; i < n * 4; ++i) {
        const float a = 2 * Pi * float(i) / float(n * 4);
        const float r = (i % 4 == 0 || i % 4 == 1) ? 40.0f : 31.0f;
        teeth.push_back(C + Vec2(std::cos(a), std::sin(a)) * r);
    }
    OutlinedPolygon(p, teeth, Down(Steel, C.y - 40, C.y + 40));
    // The hub is painted over the gear in a dark colour; it is not a transparent hole.
    p.Circle(C, 14 + 3, InkColour());
    p.Circle(C, 14, Rgb(60, 70, 84));
    p.Ring(C, 24, 3, Fade(Vec4(1.0f), 0.35f));
    return {"Settings", p.ToImage(), Vec4(0.0f)};
}

// The store: a market stall with a striped awning and a ballista bolt on the counter.
SpriteAtlas::Entry Store() {
    Painter p(S, S);
    OutlinedRect(p, C + Vec2(-32, -6), C + Vec2(32, 36), 4, Down(Wood, C.y - 6, C.y + 36));
    OutlinedRect(p, C + Vec2(-20, 4), C + Vec2(20, 36), 2, Rgb(90, 56, 32));
    const std::vector<Vec2> awning{C + Vec2(-40, -10), C + Vec2(-30, -38), C + Vec2(30, -38), C + Vec2(40, -10)};
    OutlinedPolygon(p, awning, Rgb(240, 240, 230));
    // The red stripes start at x = -40, -20, 0 and 20, each 10 wide at the bottom. Scaling x by
    // 0.75 at the top follows the awning's slope: its corner at -40 goes to -30, just as in the
    // polygon above.
    for (int i = 0; i < 4; ++i) {
        const float x0 = -40 + 20 * float(i), x1 = x0 + 10;
        p.Polygon({C + Vec2(x0, -10), C + Vec2(x0 * 0.75f, -38), C + Vec2(x1 * 0.75f, -38), C + Vec2(x1, -10)},
                  Rgb(214, 72, 58));
    }
    // The scalloped hem: circles of radius 10 centred at -30, -10, 10 and 30 touch one another and
    // span exactly the awning's width of 80. They alternate red and pale, starting with red.
    for (int i = 0; i < 4; ++i)
        p.Circle(C + Vec2(-30 + 20 * float(i), -10), 10, i % 2 ? Rgb(240, 240, 230) : Rgb(214, 72, 58));
    p.Circle(C + Vec2(0, 20), 9 + 2.5f, InkColour());
    p.Circle(C + Vec2(0, 20), 9, GoldFace);
    return {"Store", p.ToImage(), Vec4(0.0f)};
}

SpriteAtlas::Entry Trash() {
    Painter p(S, S);
    // The sides lean inwards, from 26 at the top to 20 at the bottom. The grooves below lean the
    // same way through the factor 0.8, the outer ones going from 10 to 8.
    const std::vector<Vec2> bin{C + Vec2(-26, -18), C + Vec2(26, -18), C + Vec2(20, 40), C + Vec2(-20, 40)};
    OutlinedPolygon(p, bin, Down(Steel, C.y - 18, C.y + 40));
    for (float x : {-10.0f, 0.0f, 10.0f}) p.Line(C + Vec2(x, -8), C + Vec2(x * 0.8f, 32), 4, Rgb(120, 130, 144));
    // The lid comes after the bin and covers its upper rim; the handle then sits on the lid's top
    // edge.
    OutlinedRect(p, C + Vec2(-32, -30), C + Vec2(32, -20), 3, Steel);
    OutlinedRect(p, C + Vec2(-9, -38), C + Vec2(9, -30), 2, Steel);
    return {"Trash", p.ToImage(), Vec4(0.0f)};
}

SpriteAtlas::Entry Plus() {
    Painter p(S, S);
    OutlinedCircle(p, C, 40, Paint::Vertical(Rgb(130, 220, 100), Rgb(60, 160, 50), C.y - 40, C.y + 40));
    // Two white bars with their lengths and widths swapped, 52 by 16 and 16 by 52, cross at the
    // centre.
    p.RoundRect(C - Vec2(8, 26), C + Vec2(8, 26), 4, Vec4(1.0f));
    p.RoundRect(C - Vec2(26, 8), C + Vec2(26, 8), 4, Vec4(1.0f));
    return {"Plus", p.ToImage(), Vec4(0.0f)};
}

// The pointing hand: a white glove, index finger up, its tip at the top left of the picture (the
// point the hand shows).
SpriteAtlas::Entry Hand() {
    constexpr int W = 72, H = 88;
    Painter p(W, H);
    const Vec4 glove = Rgb(252, 250, 246);
    // The glove is the union of a rounded palm and four strokes with round ends, so one outline
    // runs round the whole hand instead of round each finger. The index finger ends at y = 12 -
    // 8.5 = 3.5, which leaves just 3.5 pixels above it for the ink.
    auto shape = [&](Vec2 q) {
        float d = Painter::SegmentDistance(q, Vec2(22, 12), Vec2(22, 46)) - 8.5f; // index finger
        d = std::min(d, Painter::RoundRectDistance(q, Vec2(14, 40), Vec2(62, 80), 14));
        d = std::min(d, Painter::SegmentDistance(q, Vec2(36, 42), Vec2(36, 52)) - 8.0f);
        d = std::min(d, Painter::SegmentDistance(q, Vec2(49, 44), Vec2(49, 54)) - 7.5f);
        d = std::min(d, Painter::SegmentDistance(q, Vec2(12, 56), Vec2(6, 44)) - 7.0f); // thumb
        return d;
    };
    p.Shadow(Vec2(0), Vec2(W, H), shape, Vec2(3, 4), 5, 0.35f);
    Outlined(p, Vec2(0), Vec2(W, H), shape, Paint::Vertical(glove, Rgb(214, 208, 200), 0, H), 3.5f);
    p.Line(Vec2(30, 60), Vec2(56, 60), 2.5f, Rgb(190, 184, 176));
    // The red cuff goes on last, from y = 76, and hides the palm's lower edge at 80.
    p.RoundRect(Vec2(14, 76), Vec2(62, 86), 4, Rgb(214, 72, 58));
    return {"Hand", p.ToImage(), Vec4(0.0f)};
}

// The commander: a face under a helmet with a plume, on a round blue field.
SpriteAtlas::Entry Avatar(const std::string& name) {
    Painter p(S, S);
    OutlinedCircle(p, C, 42, Paint::Vertical(Rgb(120, 170, 230), Rgb(50, 90, 170), C.y - 42, C.y + 42));
    const Vec4 skin = Rgb(244, 200, 160);
    // Painted before the head, which then covers the middle of the shoulders.
    p.Ellipse(C + Vec2(0, 34), Vec2(30, 18), Rgb(52, 96, 178)); // shoulders
    OutlinedCircle(p, C + Vec2(0, 6), 20, skin);
    // The eyes reach up to y = 6 - 3 = 3, just below the helmet's lowest points at 0, so the
    // helmet drawn later does not cover them.
    p.Circle(C + Vec2(-7, 6), 3, InkColour());
    p.Circle(C + Vec2(7, 6), 3, InkColour());
    p.Line(C + Vec2(-6, 16), C + Vec2(6, 16), 2.5f, Rgb(150, 90, 70));
    const std::vector<Vec2> helmet{C + Vec2(-24, 0), C + Vec2(-20, -18), C + Vec2(0, -26), C + Vec2(20, -18),
                                   C + Vec2(24, 0),  C + Vec2(14, -2),   C + Vec2(-14, -2)};
    OutlinedPolygon(p, helmet, Down(Steel, C.y - 26, C.y));
    p.Line(C + Vec2(0, -24), C + Vec2(0, -2), 4, Rgb(130, 140, 150));
    p.Ellipse(C + Vec2(8, -32), Vec2(14, 6), Rgb(214, 72, 58));
    return {name, p.ToImage(), Vec4(0.0f)};
}

// The boss mark: a horned skull.
SpriteAtlas::Entry Boss() {
    Painter p(S, S);
    const Vec4 bone = Rgb(244, 236, 220);
    // The horns are mirror images in x and come first, so that the skull covers their roots.
    OutlinedPolygon(p, {C + Vec2(-20, -18), C + Vec2(-40, -40), C + Vec2(-26, -6)}, Rgb(214, 72, 58));
    OutlinedPolygon(p, {C + Vec2(20, -18), C + Vec2(40, -40), C + Vec2(26, -6)}, Rgb(214, 72, 58));
    // A round cranium joined to a rounded jaw. Taking the smaller distance makes them one shape,
    // so no ink line is drawn where they meet.
    auto skull = [&](Vec2 q) {
        return std::min(Painter::CircleDistance(q, C + Vec2(0, -4), 28),
                        Painter::RoundRectDistance(q, C + Vec2(-16, 10), C + Vec2(16, 36), 6));
    };
    Outlined(p, C - Vec2(30), C + Vec2(30, 38), skull, Paint::Vertical(bone, Rgb(200, 190, 170), C.y - 32, C.y + 36),
             3.5f);
    p.Circle(C + Vec2(-11, 0), 8, InkColour());
    p.Circle(C + Vec2(11, 0), 8, InkColour());
    p.Circle(C + Vec2(-11, 0), 3, Rgb(255, 80, 60));
    p.Circle(C + Vec2(11, 0), 3, Rgb(255, 80, 60));
    p.Polygon({C + Vec2(0, 10), C + Vec2(-5, 18), C + Vec2(5, 18)}, InkColour());
    for (float x : {-8.0f, 0.0f, 8.0f}) p.Line(C + Vec2(x, 26), C + Vec2(x, 35), 2.5f, InkColour());
    return {"Boss", p.ToImage(), Vec4(0.0f)};
}

SpriteAtlas::Entry Lock() {
    Painter p(S, S);
    p.Ring(C + Vec2(0, -12), 18, 14, InkColour());
    p.Ring(C + Vec2(0, -12), 18, 8, Steel);
    // The body is painted over the ring from y = -6 downwards, which leaves only the upper part of
    // the ring visible as the shackle.
    OutlinedRect(p, C + Vec2(-28, -6), C + Vec2(28, 38), 8, Down(GoldFace, C.y - 6, C.y + 38));
    p.Circle(C + Vec2(0, 10), 7, InkColour());
    p.Line(C + Vec2(0, 12), C + Vec2(0, 26), 6, InkColour());
    return {"Lock", p.ToImage(), Vec4(0.0f)};
}

SpriteAtlas::Entry Check() {
    Painter p(S, S);
    OutlinedCircle(p, C, 40, Paint::Vertical(Rgb(130, 220, 100), Rgb(60, 160, 50), C.y - 40, C.y + 40));
    // Both strokes use the point (-6, 18), so they meet there without a gap.
    p.Line(C + Vec2(-20, 2), C + Vec2(-6, 18), 11, Vec4(1.0f));
    p.Line(C + Vec2(-6, 18), C + Vec2(22, -16), 11, Vec4(1.0f));
    return {"Check", p.ToImage(), Vec4(0.0f)};
}

SpriteAtlas::Entry Close() {
    Painter p(S, S);
    OutlinedCircle(p, C, 40, Paint::Vertical(Rgb(240, 110, 90), Rgb(190, 50, 40), C.y - 40, C.y + 40));
    p.Line(C + Vec2(-17, -17), C + Vec2(17, 17), 11, Vec4(1.0f));
    p.Line(C + Vec2(17, -17), C + Vec2(-17, 17), 11, Vec4(1.0f));
    return {"Close", p.ToImage(), Vec4(0.0f)};
}

// Makes either a bare star or a smaller one on a violet disc. The badge star has radius 32, or 36
// with its ink, and so stays within the disc's 42; without the disc the star can grow to 44.
SpriteAtlas::Entry StarIcon(const std::string& name, bool withBadge) {
    Painter p(S, S);
    if (withBadge) OutlinedCircle(p, C, 42, Paint::Vertical(Rgb(160, 110, 230), Rgb(100, 60, 180), C.y - 42, C.y + 42));
    const float outer = withBadge ? 32.0f : 44.0f;
    p.Star(C + Vec2(0, 2), outer + 4, outer * 0.45f + 3, 5, 0, InkColour());
    p.Star(C + Vec2(0, 2), outer, outer * 0.45f, 5, 0, Down(GoldFace, C.y - outer, C.y + outer));
    return {name, p.ToImage(), Vec4(0.0f)};
}

SpriteAtlas::Entry Arrow() {
    Painter p(S, S);
    OutlinedPolygon(p,
                    {C + Vec2(-30, -8), C + Vec2(6, -8), C + Vec2(6, -26), C + Vec2(36, 0), C + Vec2(6, 26),
                     C + Vec2(6, 8), C + Vec2(-30, 8)},
                    Down(Rgb(130, 220, 100), C.y - 26, C.y + 26));
    return {"Arrow", p.ToImage(), Vec4(0.0f)};
}

SpriteAtlas::Entry Sound() {
    Painter p(S, S);
    OutlinedPolygon(p,
                    {C + Vec2(-32, -12), C + Vec2(-18, -12), C + Vec2(2, -30), C + Vec2(2, 30), C + Vec2(-18, 12),
                     C + Vec2(-32, 12)},
                    Down(Steel, C.y - 30, C.y + 30));
    // Two sound waves, at 16 and 28 pixels from the speaker's mouth.
    for (float r : {16.0f, 28.0f}) {
        std::vector<Vec2> arc;
        p.Shape(
            C - Vec2(40), C + Vec2(40),
            [&](Vec2 q) {
                const Vec2 d = q - (C + Vec2(2, 0));
                // A band 6 pixels wide, 3 on each side of radius r.
                const float ring = std::fabs(glm::length(d) - r) - 3.0f;
                // The limit of 0.8 radians is about 46 degrees above and below the horizontal.
                const float side = std::fabs(std::atan2(d.y, d.x)) - 0.8f; // only the right-hand arc
                // Multiplying by r turns the angle into a length along the arc, so both terms are
                // in pixels: 0.1 radians too far is 1.6 pixels at radius 16. The larger term wins,
                // which keeps only points inside both limits.
                return std::max(ring, side * r);
            },
            InkColour());
    }
    return {"Sound", p.ToImage(), Vec4(0.0f)};
}

SpriteAtlas::Entry Music() {
    Painter p(S, S);
    OutlinedPolygon(p, {C + Vec2(-14, -30), C + Vec2(30, -40), C + Vec2(30, -26), C + Vec2(-14, -16)}, InkColour(), 2);
    // Each stem starts within the slanted beam and ends within its note head, so the separate ink
    // pieces read as one silhouette.
    p.Line(C + Vec2(-12, -24), C + Vec2(-12, 22), 7, InkColour());
    p.Line(C + Vec2(28, -34), C + Vec2(28, 14), 7, InkColour());
    p.Ellipse(C + Vec2(-22, 24), Vec2(13, 10), InkColour());
    p.Ellipse(C + Vec2(18, 16), Vec2(13, 10), InkColour());
    return {"Music", p.ToImage(), Vec4(0.0f)};
}

// A video to watch for a reward: a film screen with a play mark.
SpriteAtlas::Entry Video() {
    Painter p(S, S);
    OutlinedRect(p, C + Vec2(-38, -26), C + Vec2(38, 26), 10, Down(Rgb(240, 90, 70), C.y - 26, C.y + 26));
    // The triangle reaches further right than left on purpose: its corners average to x = (-10 +
    // 16 - 10) / 3, about -1.3, so its weight sits near the centre.
    p.Polygon({C + Vec2(-10, -14), C + Vec2(16, 0), C + Vec2(-10, 14)}, Vec4(1.0f));
    return {"Video", p.ToImage(), Vec4(0.0f)};
}

SpriteAtlas::Entry Chest() {
    Painter p(S, S);
    const Vec4 wood = Rgb(170, 60, 150);
    OutlinedRect(p, C + Vec2(-34, -4), C + Vec2(34, 32), 5, Down(wood, C.y - 4, C.y + 32));
    OutlinedRect(p, C + Vec2(-36, -26), C + Vec2(36, -4), 12, Down(Lighter(wood, 0.2f), C.y - 26, C.y - 4));
    // The gold strap and band follow both wooden parts, so they run unbroken across the outlines
    // between lid and base.
    p.RoundRect(C + Vec2(-6, -30), C + Vec2(6, 32), 2, GoldFace);
    p.RoundRect(C + Vec2(-34, -2), C + Vec2(34, 6), 2, GoldFace);
    p.Star(C + Vec2(0, -30), 12, 5, 4, 0, Rgb(255, 245, 190));
    return {"Chest", p.ToImage(), Vec4(0.0f)};
}

SpriteAtlas::Entry Crate() {
    Painter p(S, S);
    OutlinedRect(p, C - Vec2(34), C + Vec2(34), 4, Down(Wood, C.y - 34, C.y + 34));
    OutlinedRect(p, C - Vec2(24), C + Vec2(24), 2, Down(Darker(Wood, 0.1f), C.y - 24, C.y + 24), 2);
    // The brace joins two corners of the inner panel, at 24 pixels from the centre. The line of 10
    // under the line of 6 leaves 2 pixels of ink along each side.
    p.Line(C + Vec2(-24, 24), C + Vec2(24, -24), 10, InkColour());
    p.Line(C + Vec2(-24, 24), C + Vec2(24, -24), 6, Lighter(Wood, 0.15f));
    return {"Crate", p.ToImage(), Vec4(0.0f)};
}

// Damage: a ballista bolt, point up and to the right.
SpriteAtlas::Entry Sword() {
    Painter p(S, S);
    // The shaft runs from the tail `a` at the lower left to `b` at the upper right, and the head
    // and feathers are placed relative to these ends.
    const Vec2 a = C + Vec2(-30, 30), b = C + Vec2(24, -24);
    p.Line(a, b, 12, InkColour());
    p.Line(a, b, 6, Wood);
    OutlinedPolygon(p, {b + Vec2(-8, -2), b + Vec2(14, -14), b + Vec2(2, 8)}, Steel, 4);
    // The two feathers share the edge from (6, -6) to (-6, 6), which lies along the shaft. Their
    // outer corners, (-4, -14) and (14, 4), mirror each other across it; a change to one needs the
    // matching change to the other.
    OutlinedPolygon(p, {a + Vec2(-4, -14), a + Vec2(6, -6), a + Vec2(-6, 6)}, Rgb(214, 72, 58), 3);
    OutlinedPolygon(p, {a + Vec2(14, 4), a + Vec2(6, -6), a + Vec2(-6, 6)}, Rgb(214, 72, 58), 3);
    return {"Sword", p.ToImage(), Vec4(0.0f)};
}

// Prestige, starting over stronger: a crown inside an arrow that comes round to its own start. Light and
// neutral for its tints (violet when offered, gold when done); the jewels a shade darker so they read.
SpriteAtlas::Entry Prestige() {
    Painter p(S, S);
    const Vec4 light = Vec4(1.0f), shade = Rgb(186, 186, 186);
    // The arrow: most of a ring, open at the top right, with a head at its end.
    constexpr float R = 35.5f, Width = 9.0f, From = -Pi / 2 + 0.75f, To = -Pi / 2 + 2 * Pi - 0.1f;
    // Distance to the open ring. With y downwards, angles grow clockwise and -Pi / 2 is straight
    // up, so the gap runs from 0.1 radians before the top to 0.75 past it, about 49 degrees.
    auto arc = [&](Vec2 q) {
        const Vec2 d = q - C;
        // atan2 gives -Pi to Pi, but the arc runs past Pi. Adding full turns until the angle
        // reaches From makes one comparison with To enough: straight up, -1.57, becomes 4.71,
        // beyond To at 4.61, and so falls in the gap.
        float a = std::atan2(d.y, d.x);
        while (a < From) a += 2 * Pi;
        const float ring = std::fabs(glm::length(d) - R) - Width * 0.5f;
        if (a <= To) return ring;
        // Past either end: the distance to the nearer end cap.
        const Vec2 e0 = C + Vec2(std::cos(From), std::sin(From)) * R, e1 = C + Vec2(std::cos(To), std::sin(To)) * R;
        // Measuring from a point on the middle line of the band gives round ends of radius 4.5,
        // the same as half the band's width.
        return std::min(glm::length(q - e0), glm::length(q - e1)) - Width * 0.5f;
    };
    Outlined(p, C - Vec2(R + Width), C + Vec2(R + Width), arc, Paint::Vertical(light, shade, C.y - R, C.y + R), 3);
    const Vec2 end = C + Vec2(std::cos(To), std::sin(To)) * R;
    // `along` points clockwise, the way the arrow travels, and `out` points away from the centre.
    // Building the head from these two keeps it aligned with the ring if To changes.
    const Vec2 along(-std::sin(To), std::cos(To)), out(std::cos(To), std::sin(To));
    // The head is 9.5 wide on each side against the band's 4.5, and starts 3 pixels behind the end
    // so that it covers the round cap.
    OutlinedPolygon(p, {end + out * 9.5f - along * 3.0f, end + along * 13.0f, end - out * 9.5f - along * 3.0f}, light,
                    5);
    // The crown.
    const std::vector<Vec2> crown{C + Vec2(-20, 14), C + Vec2(-23, -12), C + Vec2(-11, -1), C + Vec2(0, -18),
                                  C + Vec2(11, -1),  C + Vec2(23, -12),  C + Vec2(20, 14)};
    OutlinedPolygon(p, crown, Paint::Vertical(light, shade, C.y - 18, C.y + 14));
    // The band begins at y = 14, where the crown's points end, and closes its lower edge.
    OutlinedRect(p, C + Vec2(-20, 14), C + Vec2(20, 21), 2, shade, 2.5f);
    for (const Vec2 at : {C + Vec2(-23, -12), C + Vec2(0, -18), C + Vec2(23, -12)})
        OutlinedCircle(p, at, 3.5f, light, 2.5f);
    OutlinedCircle(p, C + Vec2(0, 6), 4.5f, Rgb(120, 120, 120), 2);
    return {"Prestige", p.ToImage(), Vec4(0.0f)};
}

// A tick on its own, white for its tint, for rows and days that are done.
SpriteAtlas::Entry Tick() {
    Painter p(S, S);
    const std::vector<Vec2> mark{C + Vec2(-30, 2), C + Vec2(-8, 24), C + Vec2(32, -20)};
    // Two strokes sharing the middle point form one shape, so the shadow and the outline follow
    // the whole tick rather than each stroke.
    auto shape = [&](Vec2 q) {
        return std::min(Painter::SegmentDistance(q, mark[0], mark[1]), Painter::SegmentDistance(q, mark[1], mark[2])) -
               7.0f;
    };
    p.Shadow(C - Vec2(40), C + Vec2(40), shape, Vec2(0, 3), 4, 0.35f);
    Outlined(p, C - Vec2(40), C + Vec2(40), shape, Paint::Vertical(Vec4(1.0f), Rgb(200, 200, 200), C.y - 24, C.y + 32),
             4);
    return {"Tick", p.ToImage(), Vec4(0.0f)};
}

} // namespace

// Each entry needs a name of its own, so the two functions that take a name are called with
// different ones. InterfaceSprites also runs this under Painter::SizesOnly, so a picture's size
// must not depend on what was painted.
Entries IconPictures() {
    Entries out;
    out.push_back(Trophy());
    out.push_back(Gear());
    out.push_back(Store());
    out.push_back(Trash());
    out.push_back(Plus());
    out.push_back(Hand());
    out.push_back(Avatar("Avatar"));
    out.push_back(Avatar("Character"));
    out.push_back(Boss());
    out.push_back(Lock());
    out.push_back(Check());
    out.push_back(Close());
    out.push_back(StarIcon("Star", false));
    out.push_back(StarIcon("Level", true));
    out.push_back(Arrow());
    out.push_back(Sound());
    out.push_back(Music());
    out.push_back(Video());
    out.push_back(Chest());
    out.push_back(Crate());
    out.push_back(Sword());
    out.push_back(Prestige());
    out.push_back(Tick());
    return out;
}

} // namespace orrivex::scene::sprites
