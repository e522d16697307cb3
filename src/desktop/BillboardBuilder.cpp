/*
 * Turns particle systems into one shared vertex and index array plus a list of draws. Begin sets
 * the camera and empties the arrays, Add queues systems, and Finish sorts the queue and emits the
 * quads. Add keeps only a pointer, so a system must stay alive and in place until Finish returns.
 */
#include "desktop/BillboardBuilder.h"

#include "engine/ParticleSystem.h"
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>

namespace orrivex::desktop {

using engine::Particle;
using engine::ParticleSystem;
using engine::Vec3;

void BillboardBuilder::Begin(const Vec3& eye, const Vec3& forward, const Vec3& right, const Vec3& up) {
    eye_ = eye;
    forward_ = forward;
    right_ = right;
    up_ = up;
    pending_.clear();
    vertices_.clear();
    indices_.clear();
    batches_.clear();
}

void BillboardBuilder::Add(const ParticleSystem& system, uint32_t textureId) {
    if (system.particles().empty()) return;
    // Distance along the view direction, not straight-line: from an eye at the origin looking
    // along +z, a system at (3, 0, 4) has depth 4, not 5.
    const float depth = glm::dot(system.transform().position() - eye_, forward_);
    pending_.push_back({&system, textureId, depth});
}

// The stable sort keeps systems of equal depth in the order they were added, so their layering
// does not change between frames.
void BillboardBuilder::Finish() {
    std::stable_sort(pending_.begin(), pending_.end(),
                     [](const Pending& a, const Pending& b) { return a.depth > b.depth; });
    for (const Pending& p : pending_) Emit(p);
    pending_.clear();
}

void BillboardBuilder::Emit(const Pending& p) {
    scratch_.clear();
    for (const Particle& particle : p.system->particles()) {
        if (particle.size <= 0.0f || particle.color.a <= 0.0f) continue;
        const Vec3 at = p.system->WorldPosition(particle);
        scratch_.push_back({at, particle.size, particle.rotation, particle.color, glm::dot(at - eye_, forward_)});
    }
    if (scratch_.empty()) return;
    std::sort(scratch_.begin(), scratch_.end(), [](const Sorted& a, const Sorted& b) { return a.depth > b.depth; });

    BillboardBatch batch{p.textureId, uint32_t(indices_.size()), 0};
    for (const Sorted& s : scratch_) {
        const float radians = glm::radians(s.rotation);
        const float c = std::cos(radians), sn = std::sin(radians);
        const float half = s.size * 0.5f;
        // The camera's axes turned by the rotation and scaled to half the size: at 90 degrees r
        // points along up_ and u along -right_.
        const Vec3 r = (right_ * c + up_ * sn) * half;
        const Vec3 u = (up_ * c - right_ * sn) * half;
        const auto base = uint32_t(vertices_.size());
        // Texture rows run top first, so the top corners take v = 0.
        vertices_.push_back({s.position - r - u, {0.0f, 1.0f}, s.color});
        vertices_.push_back({s.position + r - u, {1.0f, 1.0f}, s.color});
        vertices_.push_back({s.position + r + u, {1.0f, 0.0f}, s.color});
        vertices_.push_back({s.position - r + u, {0.0f, 0.0f}, s.color});
        indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    // Six indices per quad: after a system of 2 particles, one of 3 gets firstIndex 12 and
    // indexCount 18.
    batch.indexCount = uint32_t(indices_.size()) - batch.firstIndex;
    batches_.push_back(batch);
}

} // namespace orrivex::desktop
