/*
 * Turns a mesh's separate arrays into one interleaved vertex buffer, an index buffer and a vertex
 * array, and hands these out on request. Get decides from the weak reference and the version
 * whether the entry is still right and calls Upload when it is not. Deleting needs the GL context
 * to be current, both in Collect and in the destructor.
 */
#include "desktop/GlMeshCache.h"

#include "engine/Log.h"

#include <algorithm>
#include <vector>

namespace orrivex::desktop {

using engine::Log;
using engine::Mesh;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
namespace {

constexpr int FloatsPerVertex = 12; // position 3, normal 3, colour 4, uv 2

} // namespace

GlMeshCache::~GlMeshCache() {
    for (auto& [mesh, entry] : entries_) Free(entry.gpu);
}

void GlMeshCache::Free(GpuMesh& gpu) {
    if (gpu.vao) glDeleteVertexArrays(1, &gpu.vao);
    if (gpu.vbo) glDeleteBuffers(1, &gpu.vbo);
    if (gpu.ibo) glDeleteBuffers(1, &gpu.ibo);
    gpu = {};
}

const GpuMesh* GlMeshCache::Get(const std::shared_ptr<Mesh>& mesh) {
    if (!mesh) return nullptr;
    Entry& entry = entries_[mesh.get()];
    // The key is only an address, which a new mesh may have taken over from a dead one; comparing
    // the locked weak pointer tells them apart.
    const bool sameMesh = !entry.source.expired() && entry.source.lock() == mesh;
    if (!sameMesh || entry.version != mesh->version() || !entry.tried) {
        if (!sameMesh) entry.source = mesh;
        entry.version = mesh->version();
        // Set for an undrawable mesh too, so it is checked and warned about once per version and
        // not on each call.
        entry.tried = true;
        Upload(entry, *mesh);
    }
    return entry.drawable ? &entry.gpu : nullptr;
}

void GlMeshCache::Upload(Entry& entry, const Mesh& mesh) {
    entry.drawable = mesh.IsValid() && !mesh.indices.empty();
    if (!entry.drawable) {
        Log::Warning("Mesh with {} vertices and {} indices is not drawable (arrays do not match)",
                     mesh.positions.size(), mesh.indices.size());
        // Buffers from an earlier version stay allocated, but Get returns null while `drawable` is
        // false.
        return;
    }
    ++uploads_;
    std::vector<float> data;
    data.reserve(mesh.positions.size() * FloatsPerVertex);
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        const Vec3& p = mesh.positions[i];
        const Vec3& n = mesh.normals[i];
        const Vec4 c = mesh.colors.empty() ? Vec4(1.0f) : mesh.colors[i];
        const Vec2 uv = mesh.uvs.empty() ? Vec2(0.0f) : mesh.uvs[i];
        data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b, c.a, uv.x, uv.y});
    }
    GpuMesh& gpu = entry.gpu;
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ibo);
    }
    // The index buffer binding and the attribute pointers are stored in the bound vertex array, so
    // it is bound first, and unbound afterwards so that later bindings cannot change it.
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = FloatsPerVertex * sizeof(float);
    const int sizes[] = {3, 3, 4, 2};
    // Byte offsets in the 48-byte vertex come out as 0, 12, 24 and 40.
    size_t offset = 0;
    for (GLuint a = 0; a < 4; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
        offset += size_t(sizes[a]) * sizeof(float);
    }
    glBindVertexArray(0);
    gpu.indexCount = GLsizei(mesh.indices.size());
    gpu.parts.clear();
    const size_t partIndices = size_t(MeshPartTriangles) * 3;
    // A part is 96 indices, so splitting starts above 192. A mesh of 300 indices gives parts
    // starting at 0, 96, 192 and 288, the last with 12 indices.
    if (mesh.indices.size() > partIndices * 2) {
        for (size_t first = 0; first < mesh.indices.size(); first += partIndices) {
            const size_t end = std::min(mesh.indices.size(), first + partIndices);
            GpuMeshPart part{GLsizei(first), GLsizei(end - first), {}};
            part.bounds.min = part.bounds.max = mesh.positions[mesh.indices[first]];
            for (size_t i = first; i < end; ++i) {
                part.bounds.min = glm::min(part.bounds.min, mesh.positions[mesh.indices[i]]);
                part.bounds.max = glm::max(part.bounds.max, mesh.positions[mesh.indices[i]]);
            }
            gpu.parts.push_back(part);
        }
    }
}

void GlMeshCache::Collect() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.source.expired()) {
            Free(it->second.gpu);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace orrivex::desktop
