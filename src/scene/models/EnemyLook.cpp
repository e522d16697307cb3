/*
 * Turns an enemy's index into its full look: shape, gear and colours. The index splits into a body
 * plan and a scheme; the plan sets the proportions first, the scheme then adds gear or bulk on
 * top, and both together pick entries from the palettes below. Nothing but the index feeds the
 * result, so the same figure comes out each time. The two point methods work from the finished
 * proportions.
 */
#include "scene/models/EnemyLook.h"

#include "scene/models/Models.h"
#include "scene/models/Palette.h"

#include <algorithm>
#include <cmath>

namespace orrivex::scene::models {

using engine::Vec3;
using palette::Rgb;

namespace {

// Order matters: bony figures take entry 7 directly and the others step through by index, so
// moving or adding an entry recolours existing enemies.
constexpr Vec3 Skins[] = {
    Rgb(104, 160, 72), Rgb(140, 146, 150), Rgb(200, 70, 58),  Rgb(130, 92, 170), Rgb(150, 106, 70), Rgb(150, 160, 80),
    Rgb(80, 130, 200), Rgb(230, 224, 206), Rgb(60, 130, 130), Rgb(214, 160, 70), Rgb(78, 76, 84),   Rgb(220, 130, 150),
};
constexpr int SkinCount = int(sizeof(Skins) / sizeof(Skins[0]));
constexpr Vec3 Cloths[] = {
    Rgb(120, 78, 44),  Rgb(70, 70, 90),  Rgb(150, 40, 40),  Rgb(40, 90, 60),
    Rgb(200, 170, 90), Rgb(60, 50, 110), Rgb(170, 100, 40), Rgb(30, 30, 36),
};
constexpr int ClothCount = int(sizeof(Cloths) / sizeof(Cloths[0]));
constexpr Vec3 Accents[] = {
    Rgb(120, 120, 130), Rgb(210, 170, 60), Rgb(230, 230, 220), Rgb(170, 60, 200), Rgb(60, 180, 220), Rgb(200, 90, 40),
};
constexpr int AccentCount = int(sizeof(Accents) / sizeof(Accents[0]));
constexpr Vec3 Eyes[] = {Rgb(255, 230, 80), Rgb(255, 70, 50), Rgb(120, 255, 200), Rgb(200, 140, 255)};

// Expects a fresh EnemyLook with plan already set. Fields a case leaves out keep their defaults
// (Horned keeps the shoulder width of 0.25), and features are turned on but never off.
void ShapeForPlan(EnemyLook& e) {
    switch (e.plan) {
    case BodyPlan::Brute:
        e.legLength = 0.3f;
        e.torso = Vec3(0.52f, 0.42f, 0.34f);
        e.shoulderWidth = 0.33f;
        e.armLength = 0.52f;
        e.armThickness = 0.15f;
        e.legThickness = 0.15f;
        e.headSize = 0.14f;
        break;
    case BodyPlan::Hunched:
        e.legLength = 0.28f;
        e.torso = Vec3(0.38f, 0.46f, 0.32f);
        e.lean = 32.0f;
        e.shoulderWidth = 0.24f;
        e.armLength = 0.58f;
        e.armThickness = 0.09f;
        e.headSize = 0.17f;
        break;
    case BodyPlan::Tall:
        e.legLength = 0.5f;
        e.torso = Vec3(0.3f, 0.4f, 0.2f);
        e.shoulderWidth = 0.2f;
        e.armLength = 0.5f;
        e.armThickness = 0.07f;
        e.legThickness = 0.08f;
        e.headSize = 0.13f;
        break;
    case BodyPlan::Armoured:
        e.legLength = 0.34f;
        e.torso = Vec3(0.48f, 0.4f, 0.36f);
        e.shoulderWidth = 0.3f;
        e.armThickness = 0.13f;
        e.legThickness = 0.14f;
        e.headSize = 0.15f;
        e.helmet = true;
        e.shoulderPads = true;
        break;
    case BodyPlan::Horned:
        e.legLength = 0.34f;
        e.torso = Vec3(0.4f, 0.4f, 0.3f);
        e.headSize = 0.17f;
        e.horns = true;
        break;
    case BodyPlan::Rotund:
        e.legLength = 0.22f;
        e.hipWidth = 0.14f;
        e.torso = Vec3(0.58f, 0.5f, 0.48f);
        e.shoulderWidth = 0.3f;
        e.armLength = 0.34f;
        e.armThickness = 0.12f;
        e.legThickness = 0.16f;
        e.headSize = 0.16f;
        e.belly = true;
        break;
    case BodyPlan::Skeletal:
        e.legLength = 0.42f;
        e.torso = Vec3(0.3f, 0.4f, 0.18f);
        e.shoulderWidth = 0.2f;
        e.armLength = 0.48f;
        e.armThickness = 0.045f;
        e.legThickness = 0.05f;
        e.headSize = 0.15f;
        e.bony = true;
        break;
    case BodyPlan::Cyclops:
        e.legLength = 0.34f;
        e.torso = Vec3(0.44f, 0.42f, 0.32f);
        e.shoulderWidth = 0.28f;
        e.armThickness = 0.12f;
        e.headSize = 0.22f;
        e.oneEye = true;
        break;
    case BodyPlan::Spiked:
        e.legLength = 0.33f;
        e.torso = Vec3(0.42f, 0.42f, 0.3f);
        e.lean = 10.0f;
        e.headSize = 0.16f;
        e.backSpikes = true;
        break;
    case BodyPlan::Hooded:
        e.legLength = 0.36f;
        e.torso = Vec3(0.34f, 0.46f, 0.26f);
        e.shoulderWidth = 0.22f;
        e.armLength = 0.46f;
        e.armThickness = 0.09f;
        e.headSize = 0.15f;
        e.hood = true;
        break;
    case BodyPlan::Beast:
        e.legLength = 0.36f;
        e.torso = Vec3(0.4f, 0.42f, 0.34f);
        e.lean = 22.0f;
        e.shoulderWidth = 0.26f;
        e.armLength = 0.5f;
        e.headSize = 0.16f;
        e.snout = true;
        e.tail = true;
        break;
    }
}

} // namespace

EnemyLook EnemyLook::ForIndex(int index) {
    EnemyLook e;
    // Out-of-range indices land on the first or last figure, which also keeps the palette lookups
    // below from going negative. Index 25 gives plan 25 % 11 = 3 (Armoured) and scheme 25 / 11 =
    // 2.
    e.index = std::clamp(index, 0, EnemyModelCount - 1);
    const int plan = e.index % BodyPlanCount;
    e.plan = BodyPlan(plan);
    e.scheme = e.index / BodyPlanCount;
    // Must run before the scheme switch, which reads hood and helmet and scales the torso and arms
    // set here.
    ShapeForPlan(e);
    // The scheme changes what the figure carries as well as its colours.
    switch (e.scheme) {
    case 1: e.club = true; break;
    case 2:
        if (!e.hood) {
            // A toggle, so Armoured loses its helmet in this scheme while bare-headed plans gain
            // one.
            e.helmet = !e.helmet;
            if (e.horns) e.helmet = true;
        }
        e.shield = true;
        break;
    case 3:
        e.shoulderPads = true;
        e.club = true;
        e.torso *= 1.06f;
        e.armThickness *= 1.15f;
        break;
    default: break;
    }
    if (e.bony) {
        // Bone stays pale, dimming by 6% a scheme (factor 0.88 at scheme 2), until scheme 3 turns
        // it dark.
        e.skin = e.scheme == 3 ? Rgb(60, 58, 66) : Skins[7] * (1.0f - 0.06f * float(e.scheme));
    } else {
        // Steps of 5 share no factor with the 12 skins, so these plans never repeat a skin within
        // a scheme. Index 25 gets (15 + 14) % 12 = 5.
        e.skin = Skins[(plan * 5 + e.scheme * 7) % SkinCount];
    }
    e.cloth = Cloths[(plan * 3 + e.scheme * 5) % ClothCount];
    e.accent = Accents[(plan + e.scheme * 2) % AccentCount];
    e.eyes = Eyes[(plan + e.scheme) % 4];
    return e;
}

// Turns a point 86% up the torso about the spine's base, so leaning lowers it and moves it toward
// +z. The result is relative to that base, without the leg length; a side of -1 or 1 picks the
// shoulder. Hunched (height 0.46, lean 32) gives y about 0.335 and z about 0.21.
Vec3 EnemyLook::ShoulderPoint(float side) const {
    const float a = lean * 3.14159265f / 180.0f;
    const float h = torso.y * 0.86f;
    return Vec3(side * shoulderWidth, h * std::cos(a), h * std::sin(a));
}

Vec3 EnemyLook::NeckPoint() const {
    const float a = lean * 3.14159265f / 180.0f;
    return Vec3(0.0f, torso.y * std::cos(a), torso.y * std::sin(a));
}

} // namespace orrivex::scene::models
