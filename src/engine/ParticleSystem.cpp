/*
 * Runs one particle effect: each LateUpdate ages and moves the living particles, then Advance
 * emits new ones from the steady rate and the bursts. While visuals are shown, particles are
 * simulated in full in particles_. While they are not, newborn ones go to unseen_ as bare
 * lifetimes and everything is only aged, with the same random draws, so the effect lasts as long
 * either way. TakeInUnseen turns the bare lifetimes into ordinary particles before full ones are
 * emitted, moved or read. Sizes and colours are worked out only when asked for, and fresh_ tells
 * whether they still hold.
 */
#include "engine/ParticleSystem.h"

#include "engine/GameTime.h"
#include "engine/Transform.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orrivex::engine {

namespace {
constexpr float Gravity = 9.81f;
}

Random& ParticleSystem::Rng() { return Random::ForEffects(); }

// A fixed value takes no random draw; EmitLifetimeOnly counts its draws by the same test, so the
// two must change together.
float ParticleSystem::Pick(const ParticleRange& r) { return r.min == r.max ? r.min : Rng().Range(r.min, r.max); }

void ParticleSystem::OnEnable() {
    if (RenderRegistry::Instance) RenderRegistry::Instance->Add(*this);
    if (settings.playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Stop(true);
    // Leaves the registry recorded in registration_, not whatever Instance names by now.
    if (registration_.registry) registration_.registry->Remove(*this);
}

void ParticleSystem::LateUpdate() {
    const GameTime* t = GameTime::Instance;
    if (t) Simulate(useUnscaledTime ? t->unscaledDeltaTime : t->deltaTime);
}

// Does nothing while the effect still plays, which includes the time its last particles take to
// die.
void ParticleSystem::Play() {
    if (playing_) return;
    playing_ = true;
    emitting_ = true;
    time_ = 0.0f;
    emitDebt_ = 0.0f;
    // Later steps leave out the start of their time window, so a burst at time 0 has to be fired
    // here.
    EmitBursts(0.0f, 0.0f, true);
}

// Without clear the living particles stay and go on ageing, since Simulate does not ask whether
// the effect plays.
void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    emitting_ = false;
    if (clear) Clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

Vec3 ParticleSystem::ToWorld(const Vec3& p) const {
    return settings.simulationSpace == SimulationSpace::World ? p : transform().TransformPoint(p);
}

Vec3 ParticleSystem::ToSimulation(const Vec3& p) const {
    return settings.simulationSpace == SimulationSpace::World ? p : transform().InverseTransformPoint(p);
}

Vec3 ParticleSystem::DirectionToWorld(const Vec3& d) const {
    return settings.simulationSpace == SimulationSpace::World ? d : transform().TransformVector(d);
}

Vec3 ParticleSystem::DirectionToSimulation(const Vec3& d) const {
    if (settings.simulationSpace == SimulationSpace::World) return d;
    // The w of 0 leaves the system's position out, as a direction must only be turned and scaled.
    return Vec3(transform().worldToLocalMatrix() * Vec4(d, 0.0f));
}

Vec3 ParticleSystem::WorldPosition(const Particle& p) const { return ToWorld(p.position); }

// Works from the start values, never the current ones, so refreshing twice does not apply the
// curves twice. With a start size of 2 and a curve from 1 down to 0, a particle at half its life
// gets 2 * 0.5 = 1.
void ParticleSystem::Refresh(Particle& p) const {
    float age = p.Age();
    p.size = p.startSize * settings.sizeOverLifetime.Evaluate(age, 1.0f);
    p.color = p.startColor * settings.colorOverLifetime.Evaluate(age, Vec4(1.0f));
}

// Const because reading particles triggers it too. Only the lifetimes are known, so position,
// velocity and colour keep the defaults of Particle.
void ParticleSystem::TakeInUnseen() const {
    if (unseen_.empty()) return;
    for (const UnseenParticle& u : unseen_) {
        Particle p;
        p.startLifetime = u.startLifetime;
        p.remainingLifetime = u.remainingLifetime;
        particles_.push_back(p);
    }
    unseen_.clear();
    fresh_ = false;
}

void ParticleSystem::RefreshAll() const {
    if (fresh_) return;
    for (Particle& p : particles_) Refresh(p);
    fresh_ = true;
}

// How many random draws EmitOne spends on each shape: direction (two) and radius for a sphere,
// angle and distance for a cone. Changing the draws there means changing the count here.
int ParticleSystem::ShapeDraws() const {
    switch (settings.shape) {
    case EmitShape::Point: return 0;
    case EmitShape::Sphere: return 3;
    case EmitShape::Cone: return 2;
    }
    return 0;
}

void ParticleSystem::EmitLifetimeOnly() {
    // The same draws in the same order as a particle that shows, so that every particle of the run
    // lives exactly as long as it would on screen; only its lifetime is worked out.
    auto draws = [](const ParticleRange& r) { return r.min == r.max ? 0u : 1u; };
    Random& rng = Rng();
    rng.Skip(unsigned(ShapeDraws()) + draws(settings.startSpeed));
    const float lifetime = std::max(Pick(settings.startLifetime), 1e-4f);
    rng.Skip(draws(settings.startSize) + draws(settings.startRotation));
    unseen_.push_back({lifetime, lifetime});
}

void ParticleSystem::EmitOne() {
    // At the cap the particle is dropped before any random draw, and it is not made up for later.
    if (particleCount() >= settings.maxParticles) return;
    if (!Renderer::visualsShown) {
        EmitLifetimeOnly();
        return;
    }
    TakeInUnseen();
    Random& rng = Rng();
    Vec3 localPos(0.0f), localDir = math::Forward;
    switch (settings.shape) {
    case EmitShape::Point: break;
    case EmitShape::Sphere: {
        // A uniform direction, and a radius whose cube is uniform so the volume fills evenly.
        float z = rng.Range(-1.0f, 1.0f);
        float a = rng.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
        float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        localDir = Vec3(r * std::cos(a), r * std::sin(a), z);
        // For example, a draw of 0.125 gives half the radius, and that inner half holds an eighth
        // of the volume.
        localPos = localDir * settings.shapeRadius * std::cbrt(rng.Value());
        break;
    }
    case EmitShape::Cone: {
        float a = rng.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
        // The root spreads particles evenly over the disc: a draw of 0.25 gives half the radius,
        // which encloses a quarter of the area.
        float d = std::sqrt(rng.Value());
        Vec3 onDisc(std::cos(a) * d, std::sin(a) * d, 0.0f);
        localPos = onDisc * settings.shapeRadius;
        // Particles at the rim lean out by the full angle, those at the centre go straight.
        float spread = std::tan(glm::radians(std::clamp(settings.shapeAngle, 0.0f, 89.0f)));
        // Normalised so that the start speed alone sets how fast it leaves. With a shapeAngle of
        // 45 the spread is 1, and a particle halfway to the rim leans by atan(0.5), about 27
        // degrees.
        localDir = glm::normalize(math::Forward + onDisc * spread);
        break;
    }
    }
    Particle p;
    // Speed, lifetime, size, rotation: EmitLifetimeOnly skips draws in this order, so reordering
    // the picks would change lifetimes between shown and unseen runs.
    float speed = Pick(settings.startSpeed);
    // World particles are placed once, at birth, and stay behind when the system moves; local ones
    // are converted on reading and follow it.
    if (settings.simulationSpace == SimulationSpace::World) {
        p.position = transform().TransformPoint(localPos);
        p.velocity = transform().TransformDirection(localDir) * speed;
    } else {
        p.position = localPos;
        p.velocity = localDir * speed;
    }
    p.startLifetime = std::max(Pick(settings.startLifetime), 1e-4f);
    p.remainingLifetime = p.startLifetime;
    p.startSize = Pick(settings.startSize);
    p.startColor = settings.startColor;
    p.rotation = Pick(settings.startRotation);
    particles_.push_back(p);
    fresh_ = false;
}

// Fires the bursts after `from` and up to `to`, so that adjoining steps never fire one twice. A
// burst at 0.5 with 3 cycles and an interval of 0.2 falls at 0.5, 0.7 and 0.9; a step from 0.6 to
// 0.8 fires only the second. Repeats past the duration are dropped, and a cycles value below 1
// still fires once.
void ParticleSystem::EmitBursts(float from, float to, bool includeFrom) {
    for (const ParticleBurst& b : settings.bursts)
        for (int c = 0; c < std::max(1, b.cycles); ++c) {
            float at = b.time + float(c) * b.interval;
            if (at > settings.duration) break;
            if ((includeFrom ? at >= from : at > from) && at <= to) Emit(b.count);
        }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) return;
    if (!Renderer::visualsShown) {
        // Nothing shows them: age them, and nothing more.
        // Most frames none of a system's particles ends: the ageing runs alone (the compiler makes it
        // a few wide steps), and the list is closed up only when one did.
        auto age = [dt](auto& list) {
            bool ended = false;
            for (auto& p : list) {
                p.remainingLifetime -= dt;
                ended |= !(p.remainingLifetime > 0.0f);
            }
            if (!ended) return;
            // Closes the gaps in place and in order; the write index never passes the one being
            // read.
            size_t alive = 0;
            for (auto& p : list)
                if (p.remainingLifetime > 0.0f) list[alive++] = p;
            list.resize(alive);
        };
        if (!particles_.empty()) age(particles_);
        age(unseen_);
        Advance(dt);
        return;
    }
    TakeInUnseen(); // born while nothing was shown
    // Age and move what is alive.
    // Without gravity there is nothing to turn into the system's space (an inverse matrix a step).
    const Vec3 gravity = settings.gravityModifier != 0.0f
                             ? DirectionToSimulation(Vec3(0.0f, -Gravity * settings.gravityModifier, 0.0f))
                             : Vec3(0.0f);
    // With a drag of 2 a step of 0.1 s keeps 0.8 of the speed. The floor of 0 makes a long step
    // stop the particle instead of turning it back.
    float keep = settings.drag > 0.0f ? std::max(0.0f, 1.0f - settings.drag * dt) : 1.0f;
    size_t alive = 0;
    for (Particle& p : particles_) {
        p.remainingLifetime -= dt;
        if (p.remainingLifetime <= 0.0f) continue;
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        particles_[alive++] = p;
    }
    particles_.resize(alive);
    fresh_ = alive == 0; // the ages moved on
    // Comes after the ageing, so particles born in this step start with their full lifetime.
    Advance(dt);
}

void ParticleSystem::Advance(float dt) {
    if (emitting_) {
        float from = time_;
        float to = time_ + dt;
        float duration = std::max(settings.duration, 1e-3f);
        // The steady stream; what a frame owes in fractions is carried to the next.
        emitDebt_ += settings.rateOverTime * dt;
        // At 10 per second a step of 0.25 s owes 2.5: two are emitted, and the half left over
        // makes the next such step emit three.
        int due = int(emitDebt_);
        emitDebt_ -= float(due);
        Emit(due);
        if (to < duration) {
            EmitBursts(from, to, false);
            time_ = to;
        } else {
            EmitBursts(from, duration, false);
            if (settings.looping) {
                // A new cycle: its bursts come round again.
                time_ = std::fmod(to - duration, duration);
                EmitBursts(0.0f, time_, true);
            } else {
                time_ = duration;
                emitting_ = false;
            }
        }
    }
    // Emission may have ended many steps ago; the effect counts as playing until its last particle
    // is gone.
    if (playing_ && !emitting_ && particleCount() == 0) playing_ = false;
}

// A negative max means all. The vector grows when needed but never shrinks, so only the returned
// number of entries is valid.
int ParticleSystem::GetParticles(std::vector<Particle>& out, int max) const {
    TakeInUnseen();
    RefreshAll();
    size_t n = max < 0 ? particles_.size() : std::min(particles_.size(), size_t(max));
    out.resize(std::max(out.size(), n));
    // With visuals off the values are copied in simulation space; SetParticles skips its
    // conversion likewise, so reading, editing and writing back still agree.
    if (!Renderer::visualsShown) {
        std::copy_n(particles_.begin(), n, out.begin());
        return int(n);
    }
    for (size_t i = 0; i < n; ++i) {
        out[i] = particles_[i];
        out[i].position = ToWorld(particles_[i].position);
        out[i].velocity = DirectionToWorld(particles_[i].velocity);
    }
    return int(n);
}

void ParticleSystem::SetParticles(const std::vector<Particle>& in, int count) {
    // Sizes and colours stay as given until the next step.
    fresh_ = true;
    // The given list replaces every particle; bare lifetimes left here would be added to it by the
    // next TakeInUnseen.
    unseen_.clear();
    size_t n = count < 0 ? in.size() : std::min(in.size(), size_t(count));
    particles_.resize(n);
    if (!Renderer::visualsShown) {
        std::copy_n(in.begin(), n, particles_.begin());
        return;
    }
    for (size_t i = 0; i < n; ++i) {
        particles_[i] = in[i];
        particles_[i].position = ToSimulation(in[i].position);
        particles_[i].velocity = DirectionToSimulation(in[i].velocity);
    }
}

} // namespace orrivex::engine
