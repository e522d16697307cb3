/*
 * Paints the reward icons, each on its own square Painter canvas, and hands them back as one list
 * of named entries. Small helpers draw a coin, pile, bag, chest or gem around a given centre and
 * size, and the gold and crystal builders combine them into numbered variants. Painting order is
 * depth: later shapes cover earlier ones, so a dark silhouette goes down before its fill and
 * background items before foreground ones. The helpers keep no state between calls beyond what is
 * already on the canvas.
 */
#include "scene/sprites/Pictures.h"

#include <cmath>

namespace orrivex::scene::sprites {

using engine::ui::SpriteAtlas;

namespace {

constexpr int S = 128;

const Vec4 CrystalCyan = Rgb(125, 235, 255);
const Vec4 CrystalViolet = Rgb(139, 92, 246);

// One coin seen from the front: orange edge, yellow face, an embossed crown-like mark and a shine.
void Coin(Painter& p, Vec2 c, float r) {
    // The outline shares the edge disc's downward shift, so the rim shows below the face as
    // thickness; at r = 48 the shift is 3.84 pixels.
    p.Circle(c + Vec2(0, r * 0.08f), r + 2.5f, InkColour());
    p.Circle(c + Vec2(0, r * 0.08f), r, GoldEdge);
    p.Circle(c, r, Paint::Vertical(Lighter(GoldFace, 0.35f), GoldFace, c.y - r, c.y + r));
    p.Ring(c, r * 0.72f, std::max(1.5f, r * 0.08f), Darker(GoldFace, 0.18f));
    // A three-pointed mark in the middle.
    const float m = r * 0.36f;
    p.Polygon({c + Vec2(-m, m * 0.6f), c + Vec2(-m, -m * 0.5f), c + Vec2(-m * 0.45f, 0), c + Vec2(0, -m * 0.8f),
               c + Vec2(m * 0.45f, 0), c + Vec2(m, -m * 0.5f), c + Vec2(m, m * 0.6f)},
              Darker(GoldFace, 0.22f));
    p.Ellipse(c + Vec2(-r * 0.35f, -r * 0.45f), Vec2(r * 0.22f, r * 0.12f), Fade(Vec4(1.0f), 0.6f));
}

// A coin lying down in a pile: an ellipse with a visible edge.
void FlatCoin(Painter& p, Vec2 c, float r) {
    // The height is 0.45 of the width, which gives the tilted look: r = 20 makes an ellipse 40
    // wide and 18 high.
    const Vec2 radii(r, r * 0.45f);
    p.Ellipse(c + Vec2(0, r * 0.2f), radii + Vec2(2.5f), InkColour());
    p.Ellipse(c + Vec2(0, r * 0.2f), radii, GoldEdge);
    p.Ellipse(c, radii, Paint::Vertical(Lighter(GoldFace, 0.3f), GoldFace, c.y - radii.y, c.y + radii.y));
    p.Ellipse(c, radii * 0.65f, Darker(GoldFace, 0.1f));
}

void CoinPile(Painter& p, Vec2 base, float width, int rows) {
    for (int row = 0; row < rows; ++row) {
        // Each row up has one coin fewer, and the top row still has two: rows = 3 gives 4, 3 and
        // 2.
        const int count = rows - row + 1;
        // Sized so that the bottom row roughly fills the width: 120 with 3 rows gives r = 18.6,
        // and four coins 1.5 r apart span 6.5 r, about 121.
        const float r = width / float(rows + 1) * 0.62f;
        for (int i = 0; i < count; ++i) {
            // Centres the row on base.x: four coins sit at -1.5, -0.5, 0.5 and 1.5 steps. A step
            // is less than a coin's diameter, so neighbours overlap.
            const float x = base.x + (float(i) - float(count - 1) / 2.0f) * r * 1.5f;
            FlatCoin(p, Vec2(x, base.y - float(row) * r * 0.75f), r);
        }
    }
}

void Bag(Painter& p, Vec2 c, float s) {
    const Vec4 cloth = Rgb(196, 140, 86);
    // The distance function defines the round body for Outlined. The circle reaches from 0.4 s
    // above c to 0.7 s below it, so the box and the gradient passed along must follow if it
    // changes.
    auto body = [&](Vec2 q) { return Painter::CircleDistance(q, c + Vec2(0, s * 0.15f), s * 0.55f); };
    Outlined(p, c - Vec2(s * 0.6f), c + Vec2(s * 0.7f), body,
             Paint::Vertical(Lighter(cloth, 0.2f), Darker(cloth, 0.2f), c.y - s * 0.4f, c.y + s * 0.7f), 3);
    // The neck flares upwards, and its lower corners lie just inside the body circle, so the two
    // join without a gap.
    const std::vector<Vec2> neck{c + Vec2(-s * 0.2f, -s * 0.35f), c + Vec2(s * 0.2f, -s * 0.35f),
                                 c + Vec2(s * 0.32f, -s * 0.62f), c + Vec2(-s * 0.32f, -s * 0.62f)};
    p.PolygonStroke(neck, 5, InkColour());
    p.Polygon(neck, cloth);
    // The tie is painted after both parts and hides the seam between neck and body.
    p.Line(c + Vec2(-s * 0.24f, -s * 0.36f), c + Vec2(s * 0.24f, -s * 0.36f), 5, Rgb(120, 70, 40));
    Coin(p, c + Vec2(0, s * 0.2f), s * 0.26f);
}

void Chest(Painter& p, Vec2 c, float s, bool overflowing) {
    const Vec4 wood = Rgb(160, 100, 54);
    const Vec2 min = c + Vec2(-s * 0.6f, -s * 0.1f), max = c + Vec2(s * 0.6f, s * 0.55f);
    // The pile goes down before the box, whose front then hides the lower part of the bottom row,
    // so the coins seem to rise from inside.
    if (overflowing) CoinPile(p, c + Vec2(0, -s * 0.12f), s * 1.1f, 3);
    p.RoundRect(min - Vec2(3), max + Vec2(3), 8, InkColour());
    p.RoundRect(min, max, 6, Paint::Vertical(Lighter(wood, 0.15f), Darker(wood, 0.2f), min.y, max.y));
    for (float x : {-0.35f, 0.35f})
        p.Line(c + Vec2(s * x, -s * 0.08f), c + Vec2(s * x, s * 0.53f), 7, Rgb(90, 90, 100));
    p.RoundRect(c + Vec2(-s * 0.1f, -s * 0.02f), c + Vec2(s * 0.1f, s * 0.2f), 3, GoldFace);
    if (!overflowing) {
        // The lid's lower edge is 0.02 s below the box's top edge, so the closed chest shows no
        // slit; it is also 0.02 s wider on each side.
        const Vec2 lidMin = c + Vec2(-s * 0.62f, -s * 0.42f), lidMax = c + Vec2(s * 0.62f, -s * 0.08f);
        p.RoundRect(lidMin - Vec2(3), lidMax + Vec2(3), 14, InkColour());
        p.RoundRect(lidMin, lidMax, 12, Paint::Vertical(Lighter(wood, 0.3f), wood, lidMin.y, lidMax.y));
    }
}

// A cut gem: a hexagonal outline with a lighter top facet and a darker right side.
void Gem(Painter& p, Vec2 c, float r) {
    const std::vector<Vec2> outline{c + Vec2(-r * 0.55f, -r * 0.85f), c + Vec2(r * 0.55f, -r * 0.85f),
                                    c + Vec2(r, -r * 0.3f), c + Vec2(0, r), c + Vec2(-r, -r * 0.3f)};
    p.PolygonStroke(outline, 5, InkColour());
    p.Polygon(outline, Paint::Vertical(CrystalCyan, CrystalViolet, c.y - r, c.y + r));
    // The facets are translucent layers over the gradient and share corners at 0.3 r either side
    // of the centre, so they meet along common edges. Moving one such corner means moving it in
    // every facet that uses it.
    p.Polygon({c + Vec2(-r * 0.55f, -r * 0.85f), c + Vec2(r * 0.55f, -r * 0.85f), c + Vec2(r * 0.3f, -r * 0.3f),
               c + Vec2(-r * 0.3f, -r * 0.3f)},
              Fade(Vec4(1.0f), 0.45f));
    p.Polygon({c + Vec2(r * 0.3f, -r * 0.3f), c + Vec2(r, -r * 0.3f), c + Vec2(0, r)},
              Fade(Darker(CrystalViolet, 0.3f), 0.6f));
    p.Polygon({c + Vec2(-r * 0.3f, -r * 0.3f), c + Vec2(r * 0.3f, -r * 0.3f), c + Vec2(0, r)}, Fade(Vec4(1.0f), 0.12f));
    p.Star(c + Vec2(-r * 0.45f, -r * 0.55f), r * 0.22f, r * 0.06f, 4, 0, Fade(Vec4(1.0f), 0.9f));
}

Entries Golds() {
    Entries out;
    const Vec2 c(S / 2.0f, S / 2.0f);
    // The bound and the cases belong together: 6 falls to the default, and a higher bound would
    // only repeat the overflowing chest under new names.
    for (int variant = 0; variant <= 6; ++variant) {
        Painter p(S, S);
        switch (variant) {
        case 0: Coin(p, c, 48); break;
        case 1:
            Coin(p, c + Vec2(-18, 10), 36);
            Coin(p, c + Vec2(18, -8), 36);
            break;
        case 2:
            CoinPile(p, c + Vec2(0, 34), 108, 2);
            Coin(p, c + Vec2(0, -16), 34);
            break;
        case 3: Bag(p, c + Vec2(0, 6), 96); break;
        case 4:
            CoinPile(p, c + Vec2(0, 40), 120, 3);
            Bag(p, c + Vec2(10, -6), 70);
            break;
        case 5: Chest(p, c + Vec2(0, 0), 96, false); break;
        default: Chest(p, c + Vec2(0, 4), 96, true); break;
        }
        out.push_back({"Gold" + std::to_string(variant), p.ToImage(), Vec4(0.0f)});
    }
    return out;
}

Entries Crystals() {
    Entries out;
    const Vec2 c(S / 2.0f, S / 2.0f);
    // One gem, then ever bigger heaps for the bigger packs.
    const std::vector<std::vector<Vec4>> layouts = {
        {{0, 0, 46, 0}},
        {{-20, 10, 32, 0}, {20, 6, 36, 0}},
        {{-28, 18, 28, 0}, {26, 16, 30, 0}, {0, -10, 36, 0}},
        {{-34, 22, 26, 0}, {34, 22, 26, 0}, {-14, -8, 30, 0}, {18, -2, 34, 0}},
        {{-38, 26, 24, 0}, {0, 30, 26, 0}, {38, 26, 24, 0}, {-20, -8, 30, 0}, {20, -8, 30, 0}},
        {{-40, 30, 22, 0}, {-6, 34, 24, 0}, {36, 30, 24, 0}, {-26, 0, 26, 0}, {20, 2, 28, 0}, {0, -30, 30, 0}},
        {{-44, 34, 22, 0},
         {-10, 38, 22, 0},
         {24, 36, 22, 0},
         {48, 30, 18, 0},
         {-30, 4, 26, 0},
         {12, 6, 30, 0},
         {-6, -30, 32, 0}},
    };
    // In a layout, x and y are the gem's offset from the centre and z its radius. Later gems cover
    // earlier ones, and a further layout adds the next numbered entry by itself.
    for (size_t variant = 0; variant < layouts.size(); ++variant) {
        Painter p(S, S);
        // Only the three largest heaps get this disc, painted before the gems so that it stays
        // behind them.
        if (variant >= 4) p.Circle(c + Vec2(0, 6), 58, Fade(CrystalCyan, 0.25f), 18.0f);
        for (const Vec4& g : layouts[variant]) Gem(p, c + Vec2(g.x, g.y), g.z);
        out.push_back({"Crystal" + std::to_string(variant), p.ToImage(), Vec4(0.0f)});
    }
    return out;
}

// Speed: a lightning bolt over a blue disc, two chevrons behind it.
SpriteAtlas::Entry Speed() {
    Painter p(S, S);
    const Vec2 c(S / 2.0f, S / 2.0f);
    p.Circle(c, 54, InkColour());
    p.Circle(c, 50, Paint::Vertical(Rgb(110, 190, 255), Rgb(40, 100, 210), c.y - 50, c.y + 50));
    const std::vector<Vec2> bolt{c + Vec2(8, -44),  c + Vec2(-26, 6), c + Vec2(-2, 6),
                                 c + Vec2(-10, 44), c + Vec2(26, -8), c + Vec2(2, -8)};
    p.PolygonStroke(bolt, 6, InkColour());
    p.Polygon(bolt, Paint::Vertical(Rgb(255, 245, 160), Rgb(255, 190, 40), c.y - 44, c.y + 44));
    return {"Speed", p.ToImage(), Vec4(0.0f)};
}

// The lucky wheel: eight coloured slices, a gold rim with studs, a pointer on top.
SpriteAtlas::Entry LuckySpin(const std::string& name) {
    Painter p(S, S);
    // The centre sits 4 pixels low to make room for the pointer, whose top edge lands at y = 68 -
    // 62 = 6.
    const Vec2 c(S / 2.0f, S / 2.0f + 4);
    const Vec4 slices[] = {Rgb(230, 70, 60), Rgb(255, 200, 61), Rgb(80, 180, 90), Rgb(70, 140, 230)};
    p.Circle(c, 54, InkColour());
    p.Circle(c, 51, GoldEdge);
    // The extra eighth of Pi centres slice 0 on the top: it runs from -112.5 to -67.5 degrees.
    // With four colours for eight slices, opposite slices match.
    for (int i = 0; i < 8; ++i)
        p.Pie(c, 45, Pi / 4 * float(i) - Pi / 2 - Pi / 8, Pi / 4 * float(i + 1) - Pi / 2 - Pi / 8, slices[i % 4]);
    for (int i = 0; i < 8; ++i) {
        // Studs sit on the slice borders, at -22.5, 22.5 degrees and so on. Radius 48 is the
        // middle of the gold band from 45 to 51, which a stud of radius 3 just fills.
        const float a = Pi / 4 * float(i) - Pi / 8;
        p.Circle(c + Vec2(std::cos(a), std::sin(a)) * 48.0f, 3, Rgb(255, 245, 200));
    }
    p.Circle(c, 11, InkColour());
    p.Circle(c, 8, GoldFace);
    const std::vector<Vec2> pointer{c + Vec2(-11, -62), c + Vec2(11, -62), c + Vec2(0, -40)};
    p.PolygonStroke(pointer, 5, InkColour());
    p.Polygon(pointer, Rgb(240, 240, 240));
    return {name, p.ToImage(), Vec4(0.0f)};
}

} // namespace

Entries RewardPictures() {
    Entries out = Golds();
    // The temporary list lives until the loop ends, so its entries can be moved out instead of
    // copying their images.
    for (auto& e : Crystals()) out.push_back(std::move(e));
    out.push_back(Speed());
    out.push_back(LuckySpin("LuckySpin"));
    return out;
}

} // namespace orrivex::scene::sprites
