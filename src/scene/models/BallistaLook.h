// What a ballista of a level looks like, as numbers: its tier and step, its size, and which features
// it carries. The ballista and its bolt are built from it; tests compare looks through it too.
#pragma once

#include "engine/MathTypes.h"

#include <memory>

namespace orrivex::engine {
class Mesh;
}

namespace orrivex::scene::models {

struct BallistaLook {
    int level = 1;
    int tier = 0; // every five levels: the colours
    int step = 0; // 0..4 within the tier: size and details
    float scale = 1.0f;
    int bows = 1;
    int bands = 0;
    bool pennant = false;
    bool spikes = false;
    bool wheels = false;
    bool shields = false;
    bool gem = false;
    bool crown = false;

    static BallistaLook ForLevel(int level);
    float PivotHeight() const;
    engine::Vec3 BoltRest() const; // the bow's place on the stand
    float BoltLength() const;
};

// The bolt's mesh, centred on its origin: along +y for a ballista's bolt (it flies along its up axis),
// along +z for the player's (it flies along its forward axis). `level` sizes and colours a ballista's.
std::shared_ptr<engine::Mesh> BoltMesh(int level, bool player);

} // namespace orrivex::scene::models
