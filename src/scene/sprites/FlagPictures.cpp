#include "scene/sprites/Pictures.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace orrivex::scene::sprites {

namespace {

constexpr int W = 96, H = 64;
constexpr float R = 8.0f;

// Everything inside the flag's rounded rectangle is clipped to it by drawing the field first and
// each stripe as a shape intersected with the rectangle.
float Inside(Vec2 q) { return Painter::RoundRectDistance(q, Vec2(4, 4), Vec2(W - 4, H - 4), R); }

void Clipped(Painter& p, const Painter::Distance& shape, const Vec4& colour) {
    p.Shape(
        Vec2(0), Vec2(W, H), [&](Vec2 q) { return std::max(shape(q), Inside(q)); }, colour);
}

void Frame(Painter& p) {
    p.Shadow(Vec2(4), Vec2(W - 4, H - 4), Inside, Vec2(0, 2), 3, 0.3f);
    p.Shape(
        Vec2(0), Vec2(W, H), [](Vec2 q) { return Inside(q) - 2.5f; }, InkColour());
}

void Shine(Painter& p) {
    Clipped(
        p, [](Vec2 q) { return Painter::RoundRectDistance(q, Vec2(4, 4), Vec2(W - 4, H * 0.45f), R); },
        Fade(Vec4(1.0f), 0.16f));
}

void Band(Painter& p, float y0, float y1, const Vec4& colour) {
    Clipped(
        p, [=](Vec2 q) { return std::max(y0 - q.y, q.y - y1); }, colour);
}

// English: the red cross on white, with the blue field and diagonals of the union flag behind it.
void English(Painter& p) {
    const Vec4 blue = Rgb(30, 60, 140), red = Rgb(206, 30, 46), white = Rgb(250, 250, 250);
    Clipped(
        p, [](Vec2) { return -1000.0f; }, blue);
    const Vec2 a(4, 4), b(W - 4, H - 4), c(W - 4, 4), d(4, H - 4);
    Clipped(
        p,
        [=](Vec2 q) { return std::min(Painter::SegmentDistance(q, a, b), Painter::SegmentDistance(q, c, d)) - 7.0f; },
        white);
    Clipped(
        p,
        [=](Vec2 q) { return std::min(Painter::SegmentDistance(q, a, b), Painter::SegmentDistance(q, c, d)) - 2.5f; },
        red);
    Clipped(
        p, [](Vec2 q) { return std::min(std::fabs(q.x - W / 2.0f), std::fabs(q.y - H / 2.0f)) - 10.0f; }, white);
    Clipped(
        p, [](Vec2 q) { return std::min(std::fabs(q.x - W / 2.0f), std::fabs(q.y - H / 2.0f)) - 6.0f; }, red);
}

void German(Painter& p) {
    const float third = (H - 8) / 3.0f;
    Band(p, 0, 4 + third, Rgb(24, 24, 24));
    Band(p, 4 + third, 4 + 2 * third, Rgb(221, 0, 0));
    Band(p, 4 + 2 * third, H, Rgb(255, 206, 0));
}

// A language without a flag of its own: two bands in colours taken from its name.
void Plain(Painter& p, const std::string& name) {
    const size_t h = std::hash<std::string>{}(name);
    const Vec4 a = Rgb(60 + int(h % 150), 60 + int((h >> 8) % 150), 60 + int((h >> 16) % 150));
    Band(p, 0, H, a);
    Band(p, H / 2.0f, H, Lighter(a, 0.45f));
}

} // namespace

Entries FlagPictures(const std::vector<std::string>& languages) {
    Entries out;
    for (const std::string& language : languages) {
        Painter p(W, H);
        Frame(p);
        if (language == "English") English(p);
        else if (language == "German") German(p);
        else Plain(p, language);
        Shine(p);
        out.push_back({"lang" + language, p.ToImage(), Vec4(0.0f)});
    }
    return out;
}

} // namespace orrivex::scene::sprites
