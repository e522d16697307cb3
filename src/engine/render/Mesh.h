// Triangle geometry for drawing: positions, normals, vertex colours, texture coordinates and the
// triangle list. Triangles wind clockwise seen from their front, as everything else in the game's
// left-handed world does. A mesh is shared (several renderers may draw it); whoever edits its arrays
// calls MarkChanged so that the bounds follow and the renderer uploads it again.
#pragma once

#include "engine/MathTypes.h"
#include "engine/render/CreationSerial.h"

#include <cstdint>
#include <vector>

namespace orrivex::engine {

struct Bounds {
    Vec3 min{0.0f};
    Vec3 max{0.0f};
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
    Vec3 extents() const { return (max - min) * 0.5f; }
};

class Mesh {
public:
    std::vector<Vec3> positions;
    std::vector<Vec3> normals; // one per position
    std::vector<Vec4> colors;  // one per position, or empty for white
    std::vector<Vec2> uvs;     // one per position, or empty
    std::vector<uint32_t> indices;
    // The order of making, by which the renderer groups what shares this mesh.
    CreationSerial serial;

    void MarkChanged();
    void Clear();

    uint32_t version() const { return version_; }
    const Bounds& bounds() const { return bounds_; }
    size_t vertexCount() const { return positions.size(); }
    size_t triangleCount() const { return indices.size() / 3; }
    // Arrays of matching lengths and every index in range; the renderer skips a mesh that is not.
    bool IsValid() const;

private:
    uint32_t version_ = 0;
    Bounds bounds_;
};

} // namespace orrivex::engine
