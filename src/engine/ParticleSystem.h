// A particle effect on an object: emits bursts and a steady stream, moves the live particles, and
// ages them out. Particles live in the simulation space of the settings (around the object for Local,
// in the world for World, so they stay behind when the object moves); GetParticles and SetParticles
// read and write them in world space whatever that space, for effects that steer live particles.
// A renderer draws particles() as billboards, placed with WorldPosition.
//
// When nothing is shown (Renderer::visualsShown off, as headless), a system keeps only what the game
// can read of it: how many particles there are and how long each lives, exactly as on screen, with the
// same random draws; their places, speeds, sizes and colours are not worked out (they read as a new
// particle's), and Get/SetParticles copy them as they are.
//
// It simulates in the late per-frame phase with scaled game time. Play starts a stopped system and sends
// its bursts due at time 0 at once, so a pooled effect has its particles in the frame it is taken.
// Disabling the object stops the system and clears it; enabling it plays again when playOnAwake is set.
#pragma once

#include "engine/Component.h"
#include "engine/ParticleSettings.h"
#include "engine/Random.h"
#include "engine/render/RenderRegistration.h"

#include <utility>
#include <vector>

namespace orrivex::engine {

class RenderRegistry;
template <class>
class ComponentList;

class ParticleSystem : public Component {
public:
    // Settings are given here so that playing on awake, which happens as the component is added to an
    // active object, already uses them.
    explicit ParticleSystem(ParticleSettings settings = {}) : settings(std::move(settings)) {}

    ParticleSettings settings;
    bool useUnscaledTime = false;

    void Play();
    // Stops emitting; live particles play out unless `clear`.
    void Stop(bool clear = false);
    void Clear() {
        particles_.clear();
        unseen_.clear();
    }
    // Emits `count` particles now, playing or not.
    void Emit(int count);

    // Between Play and Stop, or until a non-looping system has emitted and its particles are gone.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    // Playing, or particles still alive.
    bool IsAlive() const { return playing_ || particleCount() > 0; }
    int particleCount() const { return int(particles_.size() + unseen_.size()); }
    // Seconds into the current emission cycle.
    float time() const { return time_; }

    // Sizes and colours follow the particles' ages when read: a run that draws nothing (headless)
    // never works them out.
    const std::vector<Particle>& particles() const {
        TakeInUnseen();
        RefreshAll();
        return particles_;
    }
    Vec3 WorldPosition(const Particle& p) const;

    // Copies up to `max` live particles (all with max < 0) into `out`, in world space; returns how many.
    int GetParticles(std::vector<Particle>& out, int max = -1) const;
    // Makes the first `count` of `in` (all with count < 0), given in world space, the live particles.
    void SetParticles(const std::vector<Particle>& in, int count = -1);

    // Moves the system on by `dt` seconds; the late per-frame call does this.
    void Simulate(float dt);

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    friend class RenderRegistry;
    template <class>
    friend class ComponentList;
    RenderRegistration registration_;

    Random& Rng();
    float Pick(const ParticleRange& r);
    void EmitOne();
    // A particle that nobody will see: its lifetime, with the draws of a shown one.
    void EmitLifetimeOnly();
    int ShapeDraws() const;
    // The emission clock: the stream, the bursts due and the end of a non-looping system.
    void Advance(float dt);
    void EmitBursts(float from, float to, bool includeFrom);
    void Refresh(Particle& p) const;
    void RefreshAll() const;
    // Makes the unseen particles ordinary ones (at the end, where they were born), to be read.
    void TakeInUnseen() const;
    Vec3 ToWorld(const Vec3& p) const;
    Vec3 ToSimulation(const Vec3& p) const;
    Vec3 DirectionToWorld(const Vec3& d) const;
    Vec3 DirectionToSimulation(const Vec3& d) const;

    // A particle nobody sees: how long it has, and nothing else.
    struct UnseenParticle {
        float startLifetime;
        float remainingLifetime;
    };
    mutable std::vector<Particle> particles_;
    mutable std::vector<UnseenParticle> unseen_; // the youngest, after particles_
    mutable bool fresh_ = true;                  // sizes and colours match the ages
    float time_ = 0.0f;
    float emitDebt_ = 0.0f;
    bool playing_ = false;
    bool emitting_ = false;
};

} // namespace orrivex::engine
