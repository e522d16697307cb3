// What a particle effect is made of: one live particle, and the settings that say how particles are
// born (bursts, a steady rate, a shape to leave from), how they move (start speed, gravity, drag) and
// how they look over their life (size and colour curves, the sprite a renderer draws).
#pragma once

#include "engine/MathTypes.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace orrivex::engine {

struct Particle {
    Vec3 position{0.0f}; // simulation space inside the system; world space through Get/SetParticles
    Vec3 velocity{0.0f}; // units per second, same space as position
    float startLifetime = 1.0f;
    float remainingLifetime = 1.0f;
    float startSize = 1.0f;
    float size = 1.0f; // now, after the size curve
    Vec4 startColor{1.0f};
    Vec4 color{1.0f};      // now, after the colour curve
    float rotation = 0.0f; // degrees about the view axis, for billboards

    // 0 at birth, 1 at death.
    float Age() const { return startLifetime > 0.0f ? 1.0f - remainingLifetime / startLifetime : 1.0f; }
};

// A value picked uniformly between min and max for each new particle.
struct ParticleRange {
    float min = 0.0f;
    float max = 0.0f;
    ParticleRange() = default;
    ParticleRange(float v) : min(v), max(v) {}
    ParticleRange(float lo, float hi) : min(lo), max(hi) {}
};

// A value over a particle's life (0..1), linear between keys, flat beyond the ends; no keys is `none`.
template <class T>
struct LifetimeCurve {
    std::vector<std::pair<float, T>> keys; // sorted by time

    T Evaluate(float t, const T& none) const {
        if (keys.empty()) return none;
        if (t <= keys.front().first) return keys.front().second;
        if (t >= keys.back().first) return keys.back().second;
        auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const auto& k) { return v < k.first; });
        auto prev = next - 1;
        float span = next->first - prev->first;
        float f = span > 0.0f ? (t - prev->first) / span : 1.0f;
        return prev->second + (next->second - prev->second) * f;
    }
};

struct ParticleBurst {
    float time = 0.0f; // seconds into each cycle
    int count = 10;
    int cycles = 1;        // how many times it repeats within a cycle
    float interval = 0.1f; // seconds between the repeats
};

enum class SimulationSpace { Local, World };
enum class EmitShape {
    Point,  // from the centre, along the system's forward axis
    Sphere, // from inside a sphere of `shapeRadius`, outwards
    Cone,   // from a disc of `shapeRadius`, spreading by `shapeAngle` around the forward axis
};

struct ParticleSettings {
    float duration = 5.0f; // seconds of one emission cycle
    bool looping = true;
    bool playOnAwake = true; // plays whenever the object is enabled
    ParticleRange startLifetime{5.0f};
    ParticleRange startSpeed{5.0f};
    ParticleRange startSize{1.0f};
    ParticleRange startRotation{0.0f};
    Vec4 startColor{1.0f};
    float gravityModifier = 0.0f; // times 9.81 units/s² downwards in the world
    float drag = 0.0f;            // share of the speed lost per second
    SimulationSpace simulationSpace = SimulationSpace::Local;
    int maxParticles = 1000;

    float rateOverTime = 10.0f; // particles per second while emitting
    std::vector<ParticleBurst> bursts;

    EmitShape shape = EmitShape::Cone;
    float shapeAngle = 25.0f; // degrees
    float shapeRadius = 1.0f;

    LifetimeCurve<Vec4> colorOverLifetime; // multiplies startColor
    LifetimeCurve<float> sizeOverLifetime; // multiplies startSize

    std::string sprite; // what the renderer draws each particle with
};

} // namespace orrivex::engine
