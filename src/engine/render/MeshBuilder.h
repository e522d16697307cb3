// Builds meshes from procedural parts: boxes, cylinders, cones, spheres, capsules and planes, each
// placed by the builder's current transform and painted with its current colour, so a model is
// composed from parts and merged into one mesh (one draw for the whole model). Parts are centred on
// their origin; round parts stand along y; a plane lies in x-z facing up.
#pragma once

#include "engine/render/Mesh.h"

#include <memory>

namespace orrivex::engine {

class MeshBuilder {
public:
    // Places the parts that follow: position, Euler degrees (z, x, y as everywhere) and scale.
    MeshBuilder& At(const Vec3& position, const Vec3& eulerDegrees = Vec3(0.0f), const Vec3& scale = Vec3(1.0f));
    MeshBuilder& SetTransform(const Mat4& transform);
    MeshBuilder& ResetTransform() { return SetTransform(Mat4(1.0f)); }
    MeshBuilder& SetColor(const Vec4& color);
    MeshBuilder& SetColor(const Vec3& color) { return SetColor(Vec4(color, 1.0f)); }
    // Faceted parts: every triangle gets its own face normal (the low-poly look).
    MeshBuilder& SetFlatShading(bool flat);

    MeshBuilder& Box(const Vec3& size);
    MeshBuilder& Plane(const Vec2& size, int cellsX = 1, int cellsZ = 1);
    // A tapered cylinder; Cylinder and Cone are its two common cases.
    MeshBuilder& Frustum(float bottomRadius, float topRadius, float height, int segments = 16);
    MeshBuilder& Cylinder(float radius, float height, int segments = 16) {
        return Frustum(radius, radius, height, segments);
    }
    MeshBuilder& Cone(float radius, float height, int segments = 16) { return Frustum(radius, 0.0f, height, segments); }
    MeshBuilder& Sphere(float radius, int segments = 16, int rings = 12);
    // `height` is the whole length, caps included (at least 2 * radius).
    MeshBuilder& Capsule(float radius, float height, int segments = 16, int capRings = 6);
    // Another mesh as a part: transformed, and its colours multiplied by the current colour.
    MeshBuilder& Append(const Mesh& part);

    const Mesh& mesh() const { return mesh_; }
    // Hands over the mesh built so far; the builder starts empty again (transform and colour kept).
    std::shared_ptr<Mesh> Build();

private:
    // Parts are made in local space in `part_`, then placed into `mesh_`.
    uint32_t Vertex(const Vec3& position, const Vec3& normal, const Vec2& uv);
    // Adds a triangle wound to face the side its vertex normals point to; skips degenerate ones.
    void Triangle(uint32_t a, uint32_t b, uint32_t c);
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
    void Place(const Mesh& part, bool tintOnly);
    void BeginPart();

    Mesh mesh_;
    Mesh part_;
    Mat4 transform_{1.0f};
    Vec4 color_{1.0f};
    bool flat_ = false;
};

} // namespace orrivex::engine
