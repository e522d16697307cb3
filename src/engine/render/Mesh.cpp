/*
 * Keeps the bounds and the change counter in step with the vertex positions, and checks that the
 * arrays fit together.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

namespace orrivex::engine {

void Mesh::MarkChanged() {
    ++version_;
    if (positions.empty()) {
        bounds_ = {};
        return;
    }
    // Starting from a real position, not the zero box, keeps the origin out of bounds that don't
    // contain it.
    bounds_.min = bounds_.max = positions.front();
    for (const Vec3& p : positions) {
        bounds_.min = glm::min(bounds_.min, p);
        bounds_.max = glm::max(bounds_.max, p);
    }
}

void Mesh::Clear() {
    positions.clear();
    normals.clear();
    colors.clear();
    uvs.clear();
    indices.clear();
    MarkChanged();
}

bool Mesh::IsValid() const {
    const size_t n = positions.size();
    if (normals.size() != n) return false;
    if (!colors.empty() && colors.size() != n) return false;
    if (!uvs.empty() && uvs.size() != n) return false;
    if (indices.size() % 3 != 0) return false;
    return std::all_of(indices.begin(), indices.end(), [n](uint32_t i) { return i < n; });
}

} // namespace orrivex::engine
