// Camera-facing quads for particles: each live particle of a system becomes a square of its size,
// turned by its rotation about the view axis, in its colour. Systems are listed far to near and each
// system's particles back to front, so alpha blending layers them correctly; each system is one draw
// with its own picture (a soft disc when it names none the renderer knows).
// No GL here: the renderer uploads what this builds.
#pragma once

#include "engine/MathTypes.h"

#include <cstdint>
#include <vector>

namespace orrivex::engine {
class ParticleSystem;
}

namespace orrivex::desktop {

using engine::ParticleSystem;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

struct BillboardVertex {
    Vec3 position{0.0f};
    Vec2 uv{0.0f};
    Vec4 color{1.0f};
};

struct BillboardBatch {
    uint32_t textureId = 0; // 0: the soft disc
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

class BillboardBuilder {
public:
    // The camera's axes in the world and where it is.
    void Begin(const Vec3& eye, const Vec3& forward, const Vec3& right, const Vec3& up);
    // `textureId` is what its particles are drawn with (0 for the disc).
    void Add(const ParticleSystem& system, uint32_t textureId);
    // Orders the systems far to near and fills the arrays.
    void Finish();

    const std::vector<BillboardVertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    const std::vector<BillboardBatch>& batches() const { return batches_; }
    int particleCount() const { return int(vertices_.size() / 4); }

private:
    struct Pending {
        const ParticleSystem* system;
        uint32_t textureId;
        float depth;
    };
    struct Sorted {
        Vec3 position;
        float size;
        float rotation;
        Vec4 color;
        float depth;
    };
    void Emit(const Pending& p);

    Vec3 eye_{0.0f}, forward_{0, 0, 1}, right_{1, 0, 0}, up_{0, 1, 0};
    std::vector<Pending> pending_;
    std::vector<Sorted> scratch_;
    std::vector<BillboardVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<BillboardBatch> batches_;
};

} // namespace orrivex::desktop
