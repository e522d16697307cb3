#include "scene/sprites/Pictures.h"

#include <algorithm>
#include <cmath>

namespace orrivex::scene::sprites {

using engine::ui::SpriteAtlas;

Vec4 InkColour() { return Rgb(42, 30, 22); }

void Outlined(Painter& p, Vec2 min, Vec2 max, const Painter::Distance& distance, const Paint& fill, float outline) {
    if (outline > 0.0f)
        p.Shape(
            min - Vec2(outline), max + Vec2(outline), [&](Vec2 q) { return distance(q) - outline; }, InkColour());
    p.Shape(min, max, distance, fill);
}

namespace {

// A raised button face: outline, a darker lip at the bottom, the face with a light top, and a shine
// along the top edge. 9-slice borders keep the corners round at any size.
SpriteAtlas::Entry ButtonFace(const std::string& name, const Vec4& colour) {
    constexpr int W = 96, H = 72;
    constexpr float R = 18.0f, Ink = 3.0f, Lip = 6.0f;
    Painter p(W, H);
    const Vec2 min(Ink + 1, Ink + 1), max(W - Ink - 1, H - Ink - 1);
    auto outer = [&](Vec2 q) { return Painter::RoundRectDistance(q, min, max, R); };
    p.Shape(
        min - Vec2(Ink), max + Vec2(Ink), [&](Vec2 q) { return outer(q) - Ink; }, InkColour());
    p.Shape(min, max, outer, Darker(colour, 0.35f));
    const Vec2 faceMax(max.x, max.y - Lip);
    p.RoundRect(min, faceMax, R, Paint::Vertical(Lighter(colour, 0.25f), colour, min.y, faceMax.y));
    p.RoundRect(min + Vec2(7, 4), Vec2(max.x - 7, min.y + 16), 8.0f, Fade(Vec4(1.0f), 0.28f));
    SpriteAtlas::Entry e{name, p.ToImage(), Vec4(24, 24, 24, 24)};
    return e;
}

// A neutral face for users that tint it: near white on top, light grey below, with a soft rim.
SpriteAtlas::Entry Neutral(const std::string& name, int w, int h, float radius, float border, bool shine) {
    Painter p(w, h);
    const Vec2 min(1, 1), max(float(w) - 1, float(h) - 1);
    p.RoundRect(min, max, radius, Rgb(150, 150, 150));
    p.RoundRect(min + Vec2(2), max - Vec2(2), radius - 2,
                Paint::Vertical(Vec4(1.0f), Rgb(214, 214, 214), min.y, max.y));
    if (shine)
        p.RoundRect(min + Vec2(radius * 0.4f, 4), Vec2(max.x - radius * 0.4f, min.y + (max.y - min.y) * 0.3f),
                    radius * 0.5f, Fade(Vec4(1.0f), 0.5f));
    return {name, p.ToImage(), Vec4(border)};
}

SpriteAtlas::Entry RoundButton() {
    constexpr int S = 96;
    Painter p(S, S);
    const Vec2 c(S / 2.0f, S / 2.0f - 1);
    p.Circle(c + Vec2(0, 3), 44, Fade(Vec4(0, 0, 0, 1), 0.35f), 4.0f);
    p.Circle(c, 45, Rgb(120, 120, 120));
    p.Circle(c, 42, Paint::Vertical(Vec4(1.0f), Rgb(200, 200, 200), c.y - 42, c.y + 42));
    p.Ellipse(c - Vec2(0, 20), Vec2(26, 12), Fade(Vec4(1.0f), 0.45f));
    return {"ButtonRound", p.ToImage(), Vec4(0.0f)};
}

SpriteAtlas::Entry Bar(const std::string& name, bool track) {
    constexpr int W = 48, H = 20;
    Painter p(W, H);
    const Vec2 min(1, 1), max(W - 1, H - 1);
    if (track) {
        p.RoundRect(min, max, 9, Vec4(1.0f));
        p.RoundRect(min + Vec2(1, 1), max - Vec2(1, 1), 8,
                    Paint::Vertical(Rgb(170, 170, 170), Vec4(1.0f), min.y, max.y));
    } else {
        p.RoundRect(min, max, 9, Paint::Vertical(Vec4(1.0f), Rgb(200, 200, 200), min.y, max.y));
        p.RoundRect(min + Vec2(4, 2), Vec2(max.x - 4, min.y + 6), 3, Fade(Vec4(1.0f), 0.6f));
    }
    return {name, p.ToImage(), Vec4(10, 9, 10, 9)};
}

SpriteAtlas::Entry Badge() {
    constexpr int S = 48;
    Painter p(S, S);
    const Vec2 c(S / 2.0f, S / 2.0f);
    p.Circle(c, 22, Vec4(1.0f));
    p.Circle(c, 18, Paint::Vertical(Vec4(1.0f), Rgb(215, 215, 215), c.y - 18, c.y + 18));
    return {"Badge", p.ToImage(), Vec4(0.0f)};
}

SpriteAtlas::Entry Ripple() {
    constexpr int S = 96;
    Painter p(S, S);
    const Vec2 c(S / 2.0f, S / 2.0f);
    p.Ring(c, 38, 8, Fade(Vec4(1.0f), 0.9f));
    p.Ring(c, 30, 4, Fade(Vec4(1.0f), 0.35f));
    return {"Ripple", p.ToImage(), Vec4(0.0f)};
}

// A framed panel for screens: parchment-coloured inside a wooden frame.
SpriteAtlas::Entry Panel() {
    constexpr int S = 96;
    constexpr float R = 22.0f;
    Painter p(S, S);
    const Vec2 min(4, 3), max(S - 4, S - 6);
    p.Shadow(
        min, max, [&](Vec2 q) { return Painter::RoundRectDistance(q, min, max, R); }, Vec2(0, 3), 5, 0.35f);
    p.RoundRect(min, max, R, InkColour());
    p.RoundRect(min + Vec2(3), max - Vec2(3), R - 3,
                Paint::Vertical(Rgb(160, 110, 66), Rgb(118, 78, 44), min.y, max.y));
    p.RoundRect(min + Vec2(10), max - Vec2(10), R - 9,
                Paint::Vertical(Rgb(252, 240, 212), Rgb(236, 218, 180), min.y, max.y));
    p.RoundRect(min + Vec2(6, 4), Vec2(max.x - 6, min.y + 7), 3, Fade(Vec4(1.0f), 0.25f));
    return {"Panel", p.ToImage(), Vec4(32, 32, 32, 32)};
}

SpriteAtlas::Entry InnerPanel() {
    constexpr int S = 64;
    Painter p(S, S);
    const Vec2 min(1, 1), max(S - 1, S - 1);
    p.RoundRect(min, max, 14, Rgb(196, 170, 130));
    p.RoundRect(min + Vec2(2, 3), max - Vec2(2, 1), 12,
                Paint::Vertical(Rgb(244, 230, 200), Rgb(232, 214, 178), min.y, max.y));
    return {"PanelInner", p.ToImage(), Vec4(18, 18, 18, 18)};
}

SpriteAtlas::Entry Tab(bool selected) {
    constexpr int W = 96, H = 56;
    Painter p(W, H);
    const Vec2 min(2, 2), max(W - 2, H + 20); // open at the bottom
    const Vec4 face = selected ? Rgb(252, 240, 212) : Rgb(190, 160, 120);
    p.RoundRect(min, max, 16, InkColour());
    p.RoundRect(min + Vec2(3), max - Vec2(3), 13, Paint::Vertical(Lighter(face, 0.2f), face, min.y, float(H)));
    return {selected ? "TabSelected" : "Tab", p.ToImage(), Vec4(20, 4, 20, 20)};
}

// A soft glow with rays behind a reward: white, for its tint; the light fades to nothing well inside
// the picture's square, so no edge of it ever shows, whatever it is scaled to.
SpriteAtlas::Entry Shine() {
    constexpr int S = 128;
    constexpr int Rays = 12;
    engine::Image image(S, S);
    auto& px = image.pixels();
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            const float dx = (float(x) + 0.5f) / (S / 2.0f) - 1.0f, dy = (float(y) + 0.5f) / (S / 2.0f) - 1.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float fall = std::clamp(1.0f - r / 0.97f, 0.0f, 1.0f);
            const float glow = fall * fall * fall;
            // Rays: broad soft wedges that reach further out than the glow.
            const float wedge = std::pow(0.5f + 0.5f * std::cos(float(Rays) * std::atan2(dy, dx)), 2.5f);
            const float rays = wedge * std::pow(fall, 1.3f) * std::clamp(r * 4.0f, 0.0f, 1.0f);
            const float a = std::clamp(glow * 0.9f + rays * 0.55f, 0.0f, 1.0f);
            const size_t i = (size_t(y) * S + size_t(x)) * 4;
            px[i] = px[i + 1] = px[i + 2] = 255;
            px[i + 3] = uint8_t(std::lround(a * 255.0f));
        }
    return {"Shine", std::move(image), Vec4(0.0f)};
}

// The title banner across the top of a screen: a band in front, its ends folded back and behind with a
// notch cut in each. Light and neutral for its tint; the middle stretches, the ends keep their shape.
SpriteAtlas::Entry Ribbon() {
    constexpr int W = 160, H = 56;
    constexpr float Tail = 30.0f;  // how far the folded ends reach out past the band
    constexpr float Notch = 12.0f; // depth of the cut in each end
    constexpr float Drop = 9.0f;   // the ends hang this much lower than the band
    Painter p(W, H);
    const float top = 4.0f, bottom = H - 14.0f;
    const Vec4 face = Vec4(1.0f), shade = Rgb(196, 196, 196), back = Rgb(150, 150, 150), fold = Rgb(96, 96, 96);
    for (int side = 0; side < 2; ++side) {
        const float dir = side == 0 ? -1.0f : 1.0f;
        const float band = side == 0 ? 4.0f + Tail : W - 4.0f - Tail; // where the band ends on this side
        const float end = side == 0 ? 4.0f : W - 4.0f;
        const float inner = band - dir * 4.0f; // just under the band's end
        const float t0 = top + Drop, t1 = bottom + Drop;
        const std::vector<Vec2> tail{Vec2(inner, t0), Vec2(end, t0), Vec2(end - dir * Notch, (t0 + t1) * 0.5f),
                                     Vec2(end, t1), Vec2(inner, t1)};
        p.Polygon({tail[0] + Vec2(0, 3), tail[1] + Vec2(0, 3), tail[2] + Vec2(0, 3), tail[3] + Vec2(0, 3),
                   tail[4] + Vec2(0, 3)},
                  Fade(Vec4(0, 0, 0, 1), 0.25f), 3.0f);
        p.PolygonStroke(tail, 5, InkColour());
        p.Polygon(tail, Paint::Vertical(back, Darker(back, 0.2f), t0, t1));
        // The fold: the band turning back, a dark triangle under its lower corner.
        const std::vector<Vec2> turn{Vec2(band, bottom), Vec2(band, t1), Vec2(band - dir * 12.0f, bottom)};
        p.PolygonStroke(turn, 4, InkColour());
        p.Polygon(turn, fold);
    }
    const Vec2 min(4.0f + Tail, top), max(W - 4.0f - Tail, bottom);
    p.Shadow(
        min, max, [&](Vec2 q) { return Painter::RoundRectDistance(q, min, max, 3); }, Vec2(0, 3), 4, 0.3f);
    p.RoundRect(min - Vec2(2.5f), max + Vec2(2.5f), 5, InkColour());
    p.RoundRect(min, max, 3, Paint::Vertical(face, shade, min.y, max.y));
    p.RoundRect(min + Vec2(2, 2), Vec2(max.x - 2, min.y + 7), 3, Fade(Vec4(1.0f), 0.6f));
    p.Line(Vec2(min.x + 2, max.y - 3), Vec2(max.x - 2, max.y - 3), 2, Fade(Rgb(90, 90, 90), 0.35f));
    // Left and right keep the ends; top and bottom keep the folds from being squashed out of shape.
    return {"Ribbon", p.ToImage(), Vec4(Tail + 22.0f, 0.0f, Tail + 22.0f, 0.0f)};
}

} // namespace

Entries PanelPictures() {
    Entries out;
    out.push_back(ButtonFace("btnGreen", Rgb(92, 184, 72)));
    out.push_back(ButtonFace("btnRed", Rgb(214, 72, 58)));
    out.push_back(ButtonFace("btnBrown", Rgb(150, 110, 78)));
    out.push_back(ButtonFace("btnBlue", Rgb(64, 140, 220)));
    out.push_back(ButtonFace("btnYellow", Rgb(255, 190, 50)));
    out.push_back(ButtonFace("btnPurple", Rgb(150, 92, 220)));
    out.push_back(ButtonFace("btnGrey", Rgb(150, 150, 150)));
    out.push_back(RoundButton());
    out.push_back(Neutral("PanelPill", 64, 48, 23.0f, 23.0f, false));
    out.push_back(Neutral("ButtonFace", 96, 72, 18.0f, 22.0f, true));
    out.push_back(Bar("BarTrack", true));
    out.push_back(Bar("BarFill", false));
    out.push_back(Badge());
    out.push_back(Ripple());
    out.push_back(Panel());
    out.push_back(InnerPanel());
    out.push_back(Tab(false));
    out.push_back(Tab(true));
    out.push_back(Shine());
    out.push_back(Ribbon());
    out.push_back({"Blank", engine::Image(8, 8, {255, 255, 255, 255}), Vec4(2.0f)});
    return out;
}

} // namespace orrivex::scene::sprites
