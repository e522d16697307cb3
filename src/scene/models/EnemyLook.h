// What each of the enemy figures looks like, as numbers: a body plan (the silhouette: proportions and
// the features that stick out) and a colour scheme. The 44 figures are the 11 plans in 4 schemes each;
// a scheme also changes what the figure carries, so two figures of one plan differ in outline too.
#pragma once

#include "engine/MathTypes.h"

namespace orrivex::scene::models {

enum class BodyPlan { Brute, Hunched, Tall, Armoured, Horned, Rotund, Skeletal, Cyclops, Spiked, Hooded, Beast };
constexpr int BodyPlanCount = 11;

struct EnemyLook {
    int index = 0;
    BodyPlan plan = BodyPlan::Brute;
    int scheme = 0; // 0..3

    // Proportions, in units at scale 1 (the logic scales the figure by 10).
    float legLength = 0.32f;
    float hipWidth = 0.1f;
    engine::Vec3 torso{0.4f, 0.4f, 0.3f};
    float lean = 0.0f; // degrees forward
    float shoulderWidth = 0.25f;
    float armLength = 0.45f;
    float armThickness = 0.1f;
    float legThickness = 0.12f;
    float headSize = 0.16f;

    // What sticks out.
    bool horns = false;
    bool helmet = false;
    bool shoulderPads = false;
    bool backSpikes = false;
    bool club = false;
    bool shield = false;
    bool belly = false;
    bool oneEye = false;
    bool hood = false;
    bool snout = false;
    bool tail = false;
    bool bony = false;

    engine::Vec3 skin{0.5f};
    engine::Vec3 cloth{0.4f};
    engine::Vec3 accent{0.3f};
    engine::Vec3 eyes{1.0f, 0.9f, 0.3f};

    static EnemyLook ForIndex(int index);
    // Where the shoulders and the neck sit on the spine, after the lean.
    engine::Vec3 ShoulderPoint(float side) const;
    engine::Vec3 NeckPoint() const;
};

} // namespace orrivex::scene::models
