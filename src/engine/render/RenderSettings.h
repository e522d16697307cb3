// The look of the world around the objects: the sky gradient behind everything, the hemisphere
// ambient light that keeps faces out of black, distance fog that fades into the horizon haze, and
// the reach and resolution of the sun's shadows.
#pragma once

#include "engine/MathTypes.h"

namespace orrivex::engine {

struct RenderSettings {
    // Without the gradient the main camera's background colour fills the screen.
    bool skyGradient = true;
    Vec3 skyZenith{0.38f, 0.62f, 0.90f};
    Vec3 skyHorizon{0.95f, 0.89f, 0.78f}; // warm haze
    Vec3 skyBelowHorizon{0.80f, 0.76f, 0.66f};
    float horizonBlend = 0.35f; // how far up the haze reaches (0..1 of the way to the zenith)

    Vec3 ambientSky{0.58f, 0.63f, 0.72f};
    Vec3 ambientGround{0.42f, 0.38f, 0.32f};

    bool fog = true;
    Vec3 fogColor{0.93f, 0.88f, 0.80f};
    float fogStart = 50.0f;
    float fogEnd = 190.0f;

    bool shadows = true;
    float shadowDistance = 80.0f; // from the camera; casters beyond it cast no shadow
    int shadowMapSize = 2048;
    // Casters that stand still keep their depth in a layer drawn once (the same map, drawn for less).
    bool shadowCache = true;
    // The still world's colour and depth are kept between frames; only what moves is drawn again.
    bool worldCache = true;

    bool operator==(const RenderSettings&) const = default;
};

} // namespace orrivex::engine
