#include "scene/sprites/Pictures.h"

#include <cmath>

namespace orrivex::scene::sprites {

using engine::ui::SpriteAtlas;

Vec4 InkColour() { return Rgb(42, 30, 22); }

void Outlined(Painter& p, Vec2 min, Vec2 max, const Painter::Distance& distance, const Paint& fill, float outline) {
    if (outline > 0.0f)
        p.Shape(min - Vec2(outline), max + Vec2(outline), [&](Vec2 q) { return distance(q) - outline; }, InkColour());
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
    p.Shape(min - Vec2(Ink), max + Vec2(Ink), [&](Vec2 q) { return outer(q) - Ink; }, InkColour());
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
    p.RoundRect(min + Vec2(2), max - Vec2(2), radius - 2, Paint::Vertical(Vec4(1.0f), Rgb(214, 214, 214), min.y, max.y));
    if (shine) p.RoundRect(min + Vec2(radius * 0.4f, 4), Vec2(max.x - radius * 0.4f, min.y + (max.y - min.y) * 0.3f),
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
        p.RoundRect(min + Vec2(1, 1), max - Vec2(1, 1), 8, Paint::Vertical(Rgb(170, 170, 170), Vec4(1.0f), min.y, max.y));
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
    p.Shadow(min, max, [&](Vec2 q) { return Painter::RoundRectDistance(q, min, max, R); }, Vec2(0, 3), 5, 0.35f);
    p.RoundRect(min, max, R, InkColour());
    p.RoundRect(min + Vec2(3), max - Vec2(3), R - 3, Paint::Vertical(Rgb(160, 110, 66), Rgb(118, 78, 44), min.y, max.y));
    p.RoundRect(min + Vec2(10), max - Vec2(10), R - 9, Paint::Vertical(Rgb(252, 240, 212), Rgb(236, 218, 180), min.y, max.y));
    p.RoundRect(min + Vec2(6, 4), Vec2(max.x - 6, min.y + 7), 3, Fade(Vec4(1.0f), 0.25f));
    return {"Panel", p.ToImage(), Vec4(32, 32, 32, 32)};
}

SpriteAtlas::Entry InnerPanel() {
    constexpr int S = 64;
    Painter p(S, S);
    const Vec2 min(1, 1), max(S - 1, S - 1);
    p.RoundRect(min, max, 14, Rgb(196, 170, 130));
    p.RoundRect(min + Vec2(2, 3), max - Vec2(2, 1), 12, Paint::Vertical(Rgb(244, 230, 200), Rgb(232, 214, 178), min.y, max.y));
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
    out.push_back({"Blank", engine::Image(8, 8, {255, 255, 255, 255}), Vec4(2.0f)});
    return out;
}

} // namespace orrivex::scene::sprites
