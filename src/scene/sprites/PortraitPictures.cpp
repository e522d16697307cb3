/*
 * Draws the numbered enemy portraits. EnemyPortraits turns each index into a Look through LookFor,
 * and Portrait paints that look on a fresh canvas. Portrait works from back to front, since later
 * shapes cover earlier ones: disc, shoulders, spikes and horns, head, headgear, then the face. The
 * plan fixes the head's size and centre once, and the features after that are placed from them.
 * Nothing is random, so an index gives the same picture each time.
 */
#include "scene/sprites/Pictures.h"

#include <algorithm>
#include <cmath>

namespace orrivex::scene::sprites {

using engine::ui::SpriteAtlas;

namespace {

// The offsets and radii below are plain pixels for this canvas, so changing S moves the centre but
// does not scale the figure.
constexpr int S = 96;
const Vec2 C(S / 2.0f, S / 2.0f);

// The figures come in eleven body plans, each in four colour schemes (the same split the enemy
// models use: plan = index % 11, scheme = index / 11), so a portrait shows the head of the figure on
// the road.
enum Plan { Brute, Hunched, Tall, Armoured, Horned, Rotund, Skeletal, Cyclops, Spiked, Hooded, Beast, PlanCount };

// LookFor indexes these palettes with literal sizes (10, 7, 4 and 4) and takes Skins[7] for the
// skeletons, so resizing or reordering a table means changing it too.
const Vec4 Skins[] = {Rgb(120, 160, 80),  Rgb(150, 120, 90),  Rgb(110, 140, 170), Rgb(190, 120, 90), Rgb(140, 100, 150),
                      Rgb(100, 130, 100), Rgb(200, 170, 120), Rgb(230, 224, 206), Rgb(170, 90, 80),  Rgb(90, 110, 130)};
const Vec4 Cloths[] = {Rgb(110, 70, 40), Rgb(60, 80, 120),  Rgb(120, 40, 40), Rgb(70, 100, 60),
                       Rgb(90, 60, 110), Rgb(140, 110, 60), Rgb(50, 50, 60)};
const Vec4 Backs[] = {Rgb(150, 190, 120), Rgb(200, 160, 110), Rgb(150, 150, 200), Rgb(200, 120, 110)};
const Vec4 Eyes[] = {Rgb(255, 230, 80), Rgb(255, 80, 60), Rgb(120, 255, 200), Rgb(255, 150, 40)};

struct Look {
    Plan plan;
    int scheme;
    Vec4 skin, cloth, eyes, back;
};

// Index 24, for example, is plan 2 (Tall) in scheme 2: skin (10 + 14) % 10 = 4, cloth (6 + 10) % 7
// = 2, eyes 4 % 4 = 0 and back 2.
Look LookFor(int index) {
    Look l;
    // The index must not be negative, or the remainder would reach in front of the tables.
    const int plan = index % PlanCount;
    l.plan = Plan(plan);
    l.scheme = index / PlanCount;
    // Skeletons keep one bone colour, 8% darker per scheme. For the others plan * 5 is 0 or 5
    // modulo 10, so a scheme has two skins, split by even and odd plans, and the 7 moves the pair
    // on with each scheme.
    l.skin = plan == Skeletal ? Darker(Skins[7], 0.08f * float(l.scheme)) : Skins[(plan * 5 + l.scheme * 7) % 10];
    l.cloth = Cloths[(plan * 3 + l.scheme * 5) % 7];
    l.eyes = Eyes[(plan + l.scheme) % 4];
    l.back = Backs[l.scheme % 4];
    return l;
}

void Eye(Painter& p, Vec2 at, float r, const Vec4& colour, bool angry) {
    p.Circle(at, r + 2, InkColour());
    p.Circle(at, r, colour);
    p.Circle(at + Vec2(r * 0.25f, -r * 0.25f), r * 0.3f, Fade(Vec4(1.0f), 0.8f));
    if (angry) {
        // Points towards the nose, so that the brow slopes down inwards on both sides. This relies
        // on the head being centred horizontally on C.
        const float s = at.x < C.x ? 1.0f : -1.0f;
        p.Line(at + Vec2(-s * r * 1.4f, -r * 1.6f), at + Vec2(s * r * 1.2f, -r * 0.7f), 4, InkColour());
    }
}

// Expects an S by S painter. Outlines are made by painting a slightly larger ink shape first and
// the coloured one over it.
void Portrait(Painter& p, const Look& l) {
    // Background disc and the shoulders.
    p.Circle(C, 46, InkColour());
    p.Circle(C, 43, Paint::Vertical(Lighter(l.back, 0.3f), Darker(l.back, 0.15f), C.y - 43, C.y + 43));
    const float shoulders = l.plan == Rotund || l.plan == Brute || l.plan == Armoured ? 40.0f : 32.0f;
    // Centred 44 below the middle, at y = 92, so the lower part falls off the canvas and only the
    // upper curve shows.
    p.Ellipse(C + Vec2(0, 44), Vec2(shoulders + 3, 22), InkColour());
    p.Ellipse(C + Vec2(0, 44), Vec2(shoulders, 19), l.cloth);
    // Shoulder plates come with the Armoured plan, and with scheme 3 whatever the plan; they sit 6
    // pixels in from the shoulder's end.
    if (l.scheme == 3 || l.plan == Armoured) {
        for (float s : {-1.0f, 1.0f}) {
            p.Circle(C + Vec2(s * (shoulders - 6), 34), 12, InkColour());
            p.Circle(C + Vec2(s * (shoulders - 6), 34), 9.5f, Rgb(150, 156, 166));
        }
    }

    // Head size and shape by plan.
    Vec2 head(22, 22);
    Vec2 centre = C + Vec2(0, -2);
    switch (l.plan) {
    case Brute: head = {25, 22}; break;
    case Hunched:
        head = {21, 19};
        centre += Vec2(0, 8);
        break;
    case Tall:
        head = {17, 26};
        centre += Vec2(0, -6);
        break;
    case Rotund:
        head = {27, 23};
        centre += Vec2(0, 2);
        break;
    case Skeletal: head = {19, 22}; break;
    case Beast: head = {23, 20}; break;
    // Plans not listed keep the 22 by 22 head.
    default: break;
    }
    // Spikes go on before the head so that it hides their bases. The tips lean outwards by 3
    // pixels per step from the middle one.
    if (l.plan == Spiked || l.scheme == 2) {
        for (int i = -2; i <= 2; ++i) {
            const Vec2 base = centre + Vec2(float(i) * head.x * 0.38f, -head.y * 0.7f);
            // The stroke straddles the edge and the fill then covers its inner half, leaving 2
            // pixels of ink outside. Swapping the two calls would thin the fill.
            p.PolygonStroke({base + Vec2(-6, 4), base + Vec2(float(i) * 3, -16), base + Vec2(6, 4)}, 4, InkColour());
            p.Polygon({base + Vec2(-6, 4), base + Vec2(float(i) * 3, -16), base + Vec2(6, 4)}, Rgb(230, 220, 200));
        }
    }
    if (l.plan == Horned || l.plan == Beast) {
        for (float s : {-1.0f, 1.0f}) {
            const Vec2 root = centre + Vec2(s * head.x * 0.7f, -head.y * 0.6f);
            const std::vector<Vec2> horn{root + Vec2(-s * 4, 4), root + Vec2(s * 16, -20), root + Vec2(s * 8, 6)};
            p.PolygonStroke(horn, 4, InkColour());
            p.Polygon(horn, l.plan == Beast ? l.skin : Rgb(240, 230, 210));
        }
    }
    p.Ellipse(centre, head + Vec2(3), InkColour());
    p.Ellipse(centre, head,
              Paint::Vertical(Lighter(l.skin, 0.2f), Darker(l.skin, 0.15f), centre.y - head.y, centre.y + head.y));

    if (l.plan == Hooded) {
        // A hood over the head, the face in its shadow.
        auto hood = [&](Vec2 q) {
            // The max with a negated distance cuts the second disc out of the first. With a head
            // of 22 the radii are 31 and 19, and the opening sits 8 pixels lower, so the hood is
            // 20 thick at the top and 4 at the bottom.
            return std::max(Painter::CircleDistance(q, centre + Vec2(0, -2), head.x + 9),
                            -Painter::CircleDistance(q, centre + Vec2(0, 6), head.x - 3));
        };
        Outlined(p, centre - Vec2(head.x + 10), centre + Vec2(head.x + 10), hood, l.cloth, 3);
    }
    // Scheme 2 adds a helmet to other plans, but not to Hooded, where it would cover the hood.
    if (l.plan == Armoured || (l.scheme == 2 && l.plan != Hooded)) {
        // The last point lies above the two side points, so the lower rim rises in the middle and
        // leaves the eyes clear.
        const std::vector<Vec2> helmet{centre + Vec2(-head.x - 3, 0), centre + Vec2(-head.x * 0.8f, -head.y * 0.9f),
                                       centre + Vec2(0, -head.y - 6), centre + Vec2(head.x * 0.8f, -head.y * 0.9f),
                                       centre + Vec2(head.x + 3, 0),  centre + Vec2(0, -head.y * 0.35f)};
        p.PolygonStroke(helmet, 4, InkColour());
        p.Polygon(helmet, Paint::Vertical(Rgb(200, 206, 214), Rgb(120, 126, 136), centre.y - head.y, centre.y));
    }

    // Eyes, brow, mouth.
    const float eyeY = centre.y - head.y * 0.05f;
    if (l.plan == Cyclops) {
        Eye(p, Vec2(centre.x, eyeY), 8, l.eyes, false);
        p.Line(Vec2(centre.x - 12, eyeY - 12), Vec2(centre.x + 12, eyeY - 12), 4, InkColour());
    } else if (l.plan == Skeletal) {
        for (float s : {-1.0f, 1.0f}) {
            p.Circle(Vec2(centre.x + s * 8, eyeY), 6.5f, InkColour());
            p.Circle(Vec2(centre.x + s * 8, eyeY), 2.5f, l.eyes);
        }
    } else {
        // The Tall head is only 17 wide from its centre, so its eyes move closer together.
        const float spread = l.plan == Tall ? 7.0f : 9.0f;
        const float r = l.plan == Rotund || l.plan == Brute ? 3.5f : 4.5f;
        for (float s : {-1.0f, 1.0f}) Eye(p, Vec2(centre.x + s * spread, eyeY), r, l.eyes, l.plan != Hunched);
    }
    const float mouthY = centre.y + head.y * 0.5f;
    if (l.plan == Beast) {
        p.Ellipse(Vec2(centre.x, mouthY - 2), Vec2(12, 8), Darker(l.skin, 0.2f));
        p.Circle(Vec2(centre.x, mouthY - 6), 3.5f, InkColour());
        p.Line(Vec2(centre.x - 8, mouthY + 3), Vec2(centre.x + 8, mouthY + 3), 3, InkColour());
    } else if (l.plan == Skeletal) {
        // Five teeth 4 wide at a pitch of 4.5 span -11 to 11, just inside the frame at -12 to 12.
        for (int i = -2; i <= 2; ++i)
            p.RoundRect(Vec2(centre.x + float(i) * 4.5f - 2, mouthY - 4),
                        Vec2(centre.x + float(i) * 4.5f + 2, mouthY + 3), 1, Rgb(250, 246, 236));
        p.RoundRectStroke(Vec2(centre.x - 12, mouthY - 5), Vec2(centre.x + 12, mouthY + 4), 2, 2, InkColour());
    } else {
        p.RoundRect(Vec2(centre.x - 9, mouthY - 2), Vec2(centre.x + 9, mouthY + 3), 2, InkColour());
        // Painted after the mouth so that the tusks rise out of it, their tips 10 pixels up and
        // leaning outwards.
        if (l.plan == Brute || l.plan == Rotund || l.plan == Spiked || l.scheme == 1) {
            for (float s : {-1.0f, 1.0f}) {
                const std::vector<Vec2> tusk{Vec2(centre.x + s * 8, mouthY), Vec2(centre.x + s * 10, mouthY - 10),
                                             Vec2(centre.x + s * 4, mouthY)};
                p.PolygonStroke(tusk, 2.5f, InkColour());
                p.Polygon(tusk, Rgb(250, 246, 230));
            }
        }
    }
    // The ears come last, so they overlap the edge of the head, unlike the horns, which are tucked
    // behind it.
    if (l.plan == Beast) {
        for (float s : {-1.0f, 1.0f}) {
            const std::vector<Vec2> ear{centre + Vec2(s * head.x * 0.55f, -head.y * 0.7f),
                                        centre + Vec2(s * head.x * 1.05f, -head.y * 1.4f),
                                        centre + Vec2(s * head.x * 1.0f, -head.y * 0.3f)};
            p.PolygonStroke(ear, 4, InkColour());
            p.Polygon(ear, Darker(l.skin, 0.1f));
        }
    }
}

} // namespace

// Names count from 1 while looks count from 0: "Enemy44" is index 43, plan 10 (Beast) in scheme 3.
// A count of zero or less gives an empty list.
Entries EnemyPortraits(int count) {
    Entries out;
    for (int i = 0; i < count; ++i) {
        Painter p(S, S);
        Portrait(p, LookFor(i));
        out.push_back({"Enemy" + std::to_string(i + 1), p.ToImage(), Vec4(0.0f)});
    }
    return out;
}

} // namespace orrivex::scene::sprites
