// The colours of the game's models, in one place so the battlefield reads as one picture: warm greens
// and sandy browns for the land, light grey stone for the castle, and the tier hues that tell a
// ballista's level at a glance.
#pragma once

#include "engine/MathTypes.h"

namespace orrivex::scene::models::palette {

using engine::Vec3;
using engine::Vec4;

constexpr Vec3 Rgb(int r, int g, int b) { return Vec3(float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f); }

// Land.
constexpr Vec3 Grass = Rgb(118, 170, 76);
constexpr Vec3 GrassDark = Rgb(86, 138, 60);
constexpr Vec3 Road = Rgb(204, 170, 118);
constexpr Vec3 RoadEdge = Rgb(170, 136, 92);
constexpr Vec3 Courtyard = Rgb(186, 160, 120);
constexpr Vec3 TreeLeaf = Rgb(72, 140, 70);
constexpr Vec3 TreeLeafLight = Rgb(110, 168, 80);
constexpr Vec3 TreeTrunk = Rgb(112, 80, 52);
constexpr Vec3 Rock = Rgb(150, 146, 140);
constexpr Vec3 RockDark = Rgb(118, 114, 110);

// Castle.
constexpr Vec3 Stone = Rgb(206, 204, 198);
constexpr Vec3 StoneDark = Rgb(156, 152, 146);
constexpr Vec3 Mortar = Rgb(120, 116, 110);
constexpr Vec3 RoofRed = Rgb(178, 72, 58);
constexpr Vec3 BannerBlue = Rgb(52, 96, 178);

// Wood and metal.
constexpr Vec3 Wood = Rgb(150, 102, 60);
constexpr Vec3 WoodDark = Rgb(104, 68, 40);
constexpr Vec3 Iron = Rgb(110, 114, 122);
constexpr Vec3 Rope = Rgb(222, 204, 160);

// Currencies and highlights.
constexpr Vec3 Gold = Rgb(255, 200, 61);
constexpr Vec3 GoldEdge = Rgb(240, 140, 30);
constexpr Vec3 CrystalCyan = Rgb(125, 235, 255);
constexpr Vec3 CrystalViolet = Rgb(139, 92, 246);
constexpr Vec3 Highlight = Rgb(255, 240, 150);
constexpr Vec3 Spark = Rgb(255, 236, 170);
constexpr Vec3 Fire = Rgb(255, 120, 40);
constexpr Vec3 BossRed = Rgb(255, 60, 50);
constexpr Vec3 Shadow = Rgb(20, 18, 16);

// A ballista tier: the main body colour, the trim, and a glow for the higher tiers (zero for none).
struct Tier {
    Vec3 body;
    Vec3 trim;
    Vec3 glow;
};

constexpr int TierCount = 12;
constexpr Tier Tiers[TierCount] = {
    {Rgb(150, 102, 60), Rgb(104, 68, 40), Vec3(0.0f)},            // wood
    {Rgb(128, 134, 142), Rgb(84, 88, 96), Vec3(0.0f)},            // iron
    {Rgb(222, 132, 46), Rgb(150, 82, 28), Vec3(0.0f)},            // bronze
    {Rgb(214, 220, 228), Rgb(150, 158, 170), Vec3(0.0f)},         // silver
    {Rgb(255, 200, 61), Rgb(220, 130, 30), Vec3(0.0f)},           // gold
    {Rgb(70, 190, 130), Rgb(30, 120, 80), Rgb(60, 255, 170)},     // jade
    {Rgb(214, 46, 70), Rgb(130, 20, 40), Rgb(255, 70, 90)},       // ruby
    {Rgb(52, 110, 230), Rgb(24, 56, 150), Rgb(90, 160, 255)},     // sapphire
    {Rgb(150, 80, 220), Rgb(90, 40, 150), Rgb(190, 120, 255)},    // amethyst
    {Rgb(46, 42, 54), Rgb(20, 18, 26), Rgb(160, 90, 255)},        // obsidian
    {Rgb(255, 110, 30), Rgb(150, 40, 20), Rgb(255, 170, 60)},     // ember
    {Rgb(236, 246, 255), Rgb(125, 235, 255), Rgb(200, 240, 255)}, // starlight
};

inline Vec4 WithAlpha(const Vec3& c, float a) { return Vec4(c, a); }

} // namespace orrivex::scene::models::palette
