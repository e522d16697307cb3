#include "scene/sprites/Pictures.h"

#include "scene/models/Palette.h"

#include <algorithm>
#include <cmath>

namespace orrivex::scene::sprites {

namespace {

constexpr int S = 128;

// The tier colours of the ballistas on the battlefield (the models' palette): every five levels a new
// material. A glow's alpha is 0 where the tier has none.
struct Tier {
    Vec4 body, trim, glow;
};
Tier TierOf(int index) {
    const auto& t = models::palette::Tiers[index];
    const bool glows = t.glow != engine::Vec3(0.0f);
    return {Vec4(t.body, 1.0f), Vec4(t.trim, 1.0f), Vec4(t.glow, glows ? 1.0f : 0.0f)};
}
constexpr int TierCount = models::palette::TierCount;
const Vec4 Rope = Rgb(222, 204, 160);
const Vec4 Steel = Rgb(190, 198, 208);

// A ballista seen from the front and a little above: a stand, the bow arms (two pairs from the third
// step of a tier), the string and a bolt pointing up. The step within the tier makes it bigger and
// adds bands, spikes, a pennant and, from the jade tier on, a glow and a gem.
void Ballista(Painter& p, int level) {
    const int tierIndex = std::min((level - 1) / 5, TierCount - 1);
    const int step = (level - 1) % 5 + (level > TierCount * 5 ? 4 : 0);
    const Tier tier = TierOf(tierIndex);
    const float scale = 0.86f + 0.035f * float(std::min(step, 4));
    const Vec2 c(S / 2.0f, S / 2.0f + 14);
    auto at = [&](float x, float y) { return c + Vec2(x, y) * scale; };

    if (tier.glow.w > 0.0f) p.Circle(c + Vec2(0, -8), 58 * scale, Fade(tier.glow, 0.35f), 24.0f);

    // Stand: two legs and a cross beam.
    for (float s : {-1.0f, 1.0f}) {
        p.Line(at(s * 10, 6), at(s * 30, 46), 13 * scale, InkColour());
        p.Line(at(s * 10, 6), at(s * 30, 46), 8 * scale, tier.trim);
    }
    p.RoundRect(at(-26, 28) - Vec2(3), at(26, 36) + Vec2(3), 3, InkColour());
    p.RoundRect(at(-26, 28), at(26, 36), 2, tier.trim);

    // The stock along the bolt.
    p.RoundRect(at(-9, -34) - Vec2(3), at(9, 22) + Vec2(3), 5, InkColour());
    p.RoundRect(at(-9, -34), at(9, 22), 4,
                Paint::Vertical(Lighter(tier.body, 0.25f), Darker(tier.body, 0.15f), at(0, -34).y, at(0, 22).y));

    // Bow arms: a curve from the stock out and back.
    const int pairs = step >= 2 ? 2 : 1;
    for (int pair = 0; pair < pairs; ++pair) {
        const float y = pair == 0 ? -14.0f : 2.0f;
        const float reach = pair == 0 ? 50.0f : 40.0f;
        for (float s : {-1.0f, 1.0f}) {
            const std::vector<Vec2> arm{at(s * 6, y - 5),
                                        at(s * reach * 0.55f, y - 12),
                                        at(s * reach, y + 6),
                                        at(s * reach - s * 5, y + 10),
                                        at(s * reach * 0.55f, y - 4),
                                        at(s * 6, y + 4)};
            p.PolygonStroke(arm, 5, InkColour());
            p.Polygon(arm, Paint::Vertical(Lighter(tier.body, 0.35f), tier.body, at(0, y - 12).y, at(0, y + 10).y));
        }
        p.Line(at(-reach + 3, y + 8), at(0, y + 18), 2.5f, Rope);
        p.Line(at(reach - 3, y + 8), at(0, y + 18), 2.5f, Rope);
    }

    // Bands around the stock.
    for (int b = 0; b < std::min(step, 3); ++b) {
        const float y = 14.0f - float(b) * 10.0f;
        p.RoundRect(at(-11, y - 2), at(11, y + 2), 1.5f, tier.trim);
    }

    // The bolt with its head.
    const float boltLength = 52.0f + 4.0f * float(step);
    p.Line(at(0, 18), at(0, 18 - boltLength), 7 * scale, InkColour());
    p.Line(at(0, 18), at(0, 18 - boltLength), 3.5f * scale, Rope);
    const Vec2 tip = at(0, 18 - boltLength - 12);
    const std::vector<Vec2> head{tip, at(-8, 18 - boltLength + 2), at(8, 18 - boltLength + 2)};
    p.PolygonStroke(head, 4, InkColour());
    p.Polygon(head, tierIndex >= 5 ? Lighter(tier.glow, 0.3f) : Steel);

    if (step >= 3) {
        for (float s : {-1.0f, 1.0f}) {
            const std::vector<Vec2> spike{at(s * 26, 30), at(s * 40, 24), at(s * 28, 36)};
            p.PolygonStroke(spike, 3, InkColour());
            p.Polygon(spike, Steel);
        }
    }
    if (step >= 4) {
        // A pennant on a short pole at the back of the stand.
        p.Line(at(20, 28), at(20, -30), 3.5f, InkColour());
        const std::vector<Vec2> flag{at(21, -30), at(42, -24), at(21, -16)};
        p.PolygonStroke(flag, 3, InkColour());
        p.Polygon(flag, tierIndex >= 5 ? tier.glow : Rgb(214, 72, 58));
    }
    if (tierIndex >= 5) {
        p.Circle(at(0, 4), 6 + 2, InkColour());
        p.Circle(at(0, 4), 6, Lighter(tier.glow, 0.2f));
        p.Circle(at(-2, 2), 2, Fade(Vec4(1.0f), 0.9f));
    }
}

} // namespace

Entries WeaponPictures(int levels) {
    Entries out;
    for (int level = 1; level <= levels; ++level) {
        Painter p(S, S);
        Ballista(p, level);
        out.push_back({"WeaponIcon" + std::to_string(level), p.ToImage(), Vec4(0.0f)});
    }
    return out;
}

} // namespace orrivex::scene::sprites
