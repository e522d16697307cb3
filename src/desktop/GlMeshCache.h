// The meshes' vertex and index buffers on the GPU, uploaded once per mesh and again only when the mesh
// says it changed. Entries are keyed by the mesh but hold it weakly, so a mesh that died (and perhaps
// left its address to a new one) is never drawn from stale buffers; Collect frees the dead ones.
// Vertex attributes: 0 position, 1 normal, 2 colour, 3 uv; per-instance ones are GlInstanceBuffer's.
#pragma once

#include "engine/render/Mesh.h"

#include <GLES3/gl3.h>

#include <memory>
#include <unordered_map>
#include <vector>

namespace orrivex::desktop {

using engine::Mesh;

// A run of a big mesh's triangles, in the mesh's own order, with the bounds of its vertices: parts
// that cannot reach the pixels being drawn are left out of the draw (the others keep their order).
struct GpuMeshPart {
    GLsizei firstIndex = 0;
    GLsizei indexCount = 0;
    engine::Bounds bounds;
};

struct GpuMesh {
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ibo = 0;
    GLsizei indexCount = 0;
    std::vector<GpuMeshPart> parts; // only for meshes of more than two parts' worth of triangles
};

// Triangles in one part of a big mesh.
constexpr GLsizei MeshPartTriangles = 32;

class GlMeshCache {
public:
    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // The buffers for a mesh, uploading it first when needed; null for a mesh that cannot be drawn
    // (arrays of different lengths, an index out of range, nothing in it).
    const GpuMesh* Get(const std::shared_ptr<Mesh>& mesh);
    // Frees the buffers of meshes that no longer exist.
    void Collect();
    size_t size() const { return entries_.size(); }
    int uploads() const { return uploads_; }

private:
    struct Entry {
        GpuMesh gpu;
        std::weak_ptr<Mesh> source;
        uint32_t version = 0;
        bool drawable = false;
        bool tried = false; // uploaded, or found undrawable, at `version`
    };
    void Upload(Entry& entry, const Mesh& mesh);
    static void Free(GpuMesh& gpu);

    std::unordered_map<const Mesh*, Entry> entries_;
    int uploads_ = 0;
};

} // namespace orrivex::desktop
