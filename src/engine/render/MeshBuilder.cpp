/*
 * Generates shapes in local space in part_, then transforms, tints and appends them to mesh_. A
 * shape method empties the scratch mesh with BeginPart, fills it through Vertex, Triangle and
 * Quad, and ends with Place. Place reads the transform, colour and shading as they stand at that
 * moment, so those must be set before the shape is added. Append hands a caller's mesh straight to
 * Place, and Build moves the merged result out.
 */
#include "engine/render/MeshBuilder.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace orrivex::engine {
namespace {

constexpr float Pi = 3.14159265358979f;

} // namespace

// The product scales first, then rotates, then moves, and it replaces the earlier transform
// instead of adding to it.
MeshBuilder& MeshBuilder::At(const Vec3& position, const Vec3& eulerDegrees, const Vec3& scale) {
    return SetTransform(glm::translate(Mat4(1.0f), position) * glm::mat4_cast(math::Euler(eulerDegrees)) *
                        glm::scale(Mat4(1.0f), scale));
}

MeshBuilder& MeshBuilder::SetTransform(const Mat4& transform) {
    transform_ = transform;
    return *this;
}

MeshBuilder& MeshBuilder::SetColor(const Vec4& color) {
    color_ = color;
    return *this;
}

MeshBuilder& MeshBuilder::SetFlatShading(bool flat) {
    flat_ = flat;
    return *this;
}

void MeshBuilder::BeginPart() {
    part_.positions.clear();
    part_.normals.clear();
    part_.uvs.clear();
    part_.colors.clear();
    part_.indices.clear();
}

uint32_t MeshBuilder::Vertex(const Vec3& position, const Vec3& normal, const Vec2& uv) {
    part_.positions.push_back(position);
    part_.normals.push_back(normal);
    part_.uvs.push_back(uv);
    return uint32_t(part_.positions.size() - 1);
}

void MeshBuilder::Triangle(uint32_t a, uint32_t b, uint32_t c) {
    const auto& p = part_.positions;
    Vec3 face = glm::cross(p[b] - p[a], p[c] - p[a]);
    // The cross product's length is twice the area, so this drops triangles whose corners coincide
    // or line up, such as those at a cone's tip. The limit applies in local space, before any
    // scale.
    if (glm::dot(face, face) < 1e-14f) return;
    // The summed normals give the outward side, so callers may list corners in either direction. A
    // plane's first triangle has edges along +x and +x+z, whose cross product points to -y,
    // against the up normal, so b and c are swapped.
    Vec3 facing = part_.normals[a] + part_.normals[b] + part_.normals[c];
    // Clockwise from the front in a left-handed frame: the edge cross product points at the viewer.
    if (glm::dot(face, facing) < 0.0f) std::swap(b, c);
    part_.indices.insert(part_.indices.end(), {a, b, c});
}

void MeshBuilder::Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
}

MeshBuilder& MeshBuilder::Box(const Vec3& size) {
    BeginPart();
    const Vec3 h = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {1.0f, -1.0f}) {
            Vec3 n(0.0f);
            n[axis] = sign;
            Vec3 u(0.0f), v(0.0f);
            // The two axes after the normal's span the face: for y (axis 1), u runs along z and v
            // along x. Each face has its own four vertices, which keeps the edges hard.
            u[(axis + 1) % 3] = 1.0f;
            v[(axis + 2) % 3] = 1.0f;
            Vec3 centre = n * h;
            Vec3 du = u * h, dv = v * h;
            uint32_t a = Vertex(centre - du - dv, n, {0, 0});
            uint32_t b = Vertex(centre + du - dv, n, {1, 0});
            uint32_t c = Vertex(centre + du + dv, n, {1, 1});
            uint32_t d = Vertex(centre - du + dv, n, {0, 1});
            Quad(a, b, c, d);
        }
    }
    Place(part_, false);
    return *this;
}

MeshBuilder& MeshBuilder::Plane(const Vec2& size, int cellsX, int cellsZ) {
    BeginPart();
    cellsX = std::max(cellsX, 1);
    cellsZ = std::max(cellsZ, 1);
    const Vec3 up(0, 1, 0);
    for (int z = 0; z <= cellsZ; ++z)
        for (int x = 0; x <= cellsX; ++x) {
            float u = float(x) / float(cellsX), v = float(z) / float(cellsZ);
            Vertex(Vec3((u - 0.5f) * size.x, 0.0f, (v - 0.5f) * size.y), up, {u, v});
        }
    // A row holds one more vertex than it has cells: with cellsX = 2 it is 3, so the cell at x =
    // 1, z = 1 has corners 4, 5, 8 and 7.
    const uint32_t row = uint32_t(cellsX + 1);
    for (int z = 0; z < cellsZ; ++z)
        for (int x = 0; x < cellsX; ++x) {
            uint32_t a = uint32_t(z) * row + uint32_t(x);
            Quad(a, a + 1, a + 1 + row, a + row);
        }
    Place(part_, false);
    return *this;
}

MeshBuilder& MeshBuilder::Frustum(float bottomRadius, float topRadius, float height, int segments) {
    BeginPart();
    segments = std::max(segments, 3);
    const float h = height * 0.5f;
    // The side's normal leans by the taper so light falls on a cone as on a cone.
    const float lean = height > 0.0f ? (bottomRadius - topRadius) / height : 0.0f;
    // The last column repeats the first one's place with t = 1, so the texture reaches the seam
    // without running backwards.
    for (int s = 0; s <= segments; ++s) {
        float t = float(s) / float(segments), a = t * 2.0f * Pi;
        Vec3 dir(std::cos(a), 0.0f, std::sin(a));
        // With radii 1 and 0 and height 2, lean is 0.5; against the side's slope (-1 outward, 2
        // up) the dot product is -1 + 1 = 0, so n is perpendicular.
        Vec3 n = glm::normalize(Vec3(dir.x, lean, dir.z));
        Vertex(dir * bottomRadius + Vec3(0, -h, 0), n, {t, 0.0f});
        Vertex(dir * topRadius + Vec3(0, h, 0), n, {t, 1.0f});
    }
    for (int s = 0; s < segments; ++s) {
        uint32_t b0 = uint32_t(2 * s), t0 = b0 + 1, b1 = b0 + 2, t1 = b0 + 3;
        Quad(b0, t0, t1, b1);
    }
    // Caps make their own rim vertices because the side's normals point outward; a radius of zero,
    // as at a cone's tip, needs no cap.
    auto cap = [&](float radius, float y, const Vec3& n) {
        if (radius <= 0.0f) return;
        uint32_t centre = Vertex(Vec3(0, y, 0), n, {0.5f, 0.5f});
        uint32_t first = uint32_t(part_.positions.size());
        for (int s = 0; s <= segments; ++s) {
            float a = float(s) / float(segments) * 2.0f * Pi;
            Vec3 dir(std::cos(a), 0.0f, std::sin(a));
            Vertex(dir * radius + Vec3(0, y, 0), n, {0.5f + 0.5f * dir.x, 0.5f + 0.5f * dir.z});
        }
        for (int s = 0; s < segments; ++s) Triangle(centre, first + uint32_t(s), first + uint32_t(s) + 1);
    };
    cap(bottomRadius, -h, Vec3(0, -1, 0));
    cap(topRadius, h, Vec3(0, 1, 0));
    Place(part_, false);
    return *this;
}

MeshBuilder& MeshBuilder::Sphere(float radius, int segments, int rings) {
    // Rings are split between two caps and rounded up, so 12 gives 6 each and 5 gives 3; a height
    // of two radii leaves no shaft.
    return Capsule(radius, 2.0f * radius, segments, std::max(rings, 2) / 2 + std::max(rings, 2) % 2);
}

MeshBuilder& MeshBuilder::Capsule(float radius, float height, int segments, int capRings) {
    BeginPart();
    segments = std::max(segments, 3);
    capRings = std::max(capRings, 1);
    const float shaft = std::max(height * 0.5f - radius, 0.0f);
    // Rows from the top pole to the bottom one; the two equator rows are the ends of the shaft (they
    // coincide for a sphere, which makes the band between them vanish).
    std::vector<std::pair<float, float>> rows; // latitude angle, y offset
    for (int i = 0; i <= capRings; ++i) rows.emplace_back(float(i) / float(capRings) * 0.5f * Pi, shaft);
    for (int i = 0; i <= capRings; ++i) rows.emplace_back((0.5f + float(i) / float(capRings) * 0.5f) * Pi, -shaft);
    // Drops the second equator row: with capRings = 6 the first cap is rows 0 to 6, so row 7 goes
    // and 13 rows make 12 bands.
    if (shaft == 0.0f) rows.erase(rows.begin() + capRings + 1);
    const float total = 2.0f * (radius + shaft);
    const uint32_t stride = uint32_t(segments + 1);
    for (auto [lat, offset] : rows) {
        float y = std::cos(lat), ring = std::sin(lat);
        for (int s = 0; s <= segments; ++s) {
            float t = float(s) / float(segments), a = t * 2.0f * Pi;
            Vec3 n(std::cos(a) * ring, y, std::sin(a) * ring);
            Vec3 p = n * radius + Vec3(0, offset, 0);
            Vertex(p, n, {t, total > 0.0f ? (p.y + total * 0.5f) / total : 0.5f});
        }
    }
    for (uint32_t r = 0; r + 1 < rows.size(); ++r)
        for (uint32_t s = 0; s < uint32_t(segments); ++s) {
            uint32_t a = r * stride + s, b = a + 1, c = a + stride + 1, d = a + stride;
            Quad(a, b, c, d);
        }
    Place(part_, false);
    return *this;
}

MeshBuilder& MeshBuilder::Append(const Mesh& part) {
    Place(part, true);
    return *this;
}

void MeshBuilder::Place(const Mesh& part, bool tintOnly) {
    const Mat4& m = transform_;
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
    // A negative determinant turns the winding over, so two indices are swapped to restore it. In
    // the flat path this happens before the cross product, so the face normal stays outward too.
    const bool mirrored = glm::determinant(glm::mat3(m)) < 0.0f;
    // Part indices count from zero and must be shifted past the vertices already merged: after one
    // box of 24, index 0 becomes 24.
    const uint32_t base = uint32_t(mesh_.positions.size());

    auto colourOf = [&](size_t i) {
        Vec4 source = tintOnly && i < part.colors.size() ? part.colors[i] : Vec4(1.0f);
        return source * color_;
    };
    auto normalOf = [&](const Vec3& n) {
        Vec3 t = normalMatrix * n;
        float len = glm::length(t);
        return len > 1e-8f ? t / len : Vec3(0, 1, 0);
    };

    if (flat_) {
        for (size_t t = 0; t + 2 < part.indices.size(); t += 3) {
            uint32_t idx[3] = {part.indices[t], part.indices[t + 1], part.indices[t + 2]};
            if (mirrored) std::swap(idx[1], idx[2]);
            Vec3 p[3];
            for (int k = 0; k < 3; ++k) p[k] = Vec3(m * Vec4(part.positions[idx[k]], 1.0f));
            Vec3 face = glm::cross(p[1] - p[0], p[2] - p[0]);
            float len = glm::length(face);
            if (len < 1e-8f) continue;
            for (int k = 0; k < 3; ++k) {
                mesh_.positions.push_back(p[k]);
                mesh_.normals.push_back(face / len);
                mesh_.colors.push_back(colourOf(idx[k]));
                mesh_.uvs.push_back(idx[k] < part.uvs.size() ? part.uvs[idx[k]] : Vec2(0.0f));
                mesh_.indices.push_back(uint32_t(mesh_.positions.size() - 1));
            }
        }
        return;
    }

    for (size_t i = 0; i < part.positions.size(); ++i) {
        mesh_.positions.push_back(Vec3(m * Vec4(part.positions[i], 1.0f)));
        // Missing normals and texture coordinates get defaults so that the merged arrays stay
        // equal in length, as Mesh::IsValid demands.
        mesh_.normals.push_back(normalOf(i < part.normals.size() ? part.normals[i] : Vec3(0, 1, 0)));
        mesh_.colors.push_back(colourOf(i));
        mesh_.uvs.push_back(i < part.uvs.size() ? part.uvs[i] : Vec2(0.0f));
    }
    for (size_t t = 0; t + 2 < part.indices.size(); t += 3) {
        uint32_t a = part.indices[t], b = part.indices[t + 1], c = part.indices[t + 2];
        if (mirrored) std::swap(b, c);
        mesh_.indices.insert(mesh_.indices.end(), {base + a, base + b, base + c});
    }
}

std::shared_ptr<Mesh> MeshBuilder::Build() {
    auto out = std::make_shared<Mesh>(std::move(mesh_));
    mesh_ = Mesh();
    // Place appends without updating the bounds, so they are computed once here, on the finished
    // mesh.
    out->MarkChanged();
    return out;
}

} // namespace orrivex::engine
