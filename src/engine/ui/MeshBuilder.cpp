/*
 * Appends one element's vertices and indices to the shared draw list, grouped into commands by
 * texture. Begin sets the state for the element, the Add methods fill the list, and End closes it.
 * A command is opened only when geometry arrives, through Current, so switching textures costs
 * nothing by itself.
 */
#include "engine/ui/MeshBuilder.h"

#include "engine/ui/Material.h"

#include <algorithm>
#include <cmath>

namespace orrivex::engine::ui {

namespace {
// Clamping comes first so that bright tints cannot wrap around in a byte; 0.5 becomes 128.
uint8_t ToByte(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
} // namespace

// The material pointer and the name view are only borrowed, and Current reads them later, so both
// must stay valid until End.
void MeshBuilder::Begin(const ElementState& state) {
    state_ = state;
    texture_ = 0;
    command_ = -1;
    firstCommand_ = list_.commands.size();
}

void MeshBuilder::End() {
    // Commands that got no triangles (a texture switch with nothing after it) are dropped.
    auto first = list_.commands.begin() + std::ptrdiff_t(firstCommand_);
    // Only commands added since Begin are examined. Vertices of a dropped command stay in the
    // list, which keeps the other commands' offsets right.
    list_.commands.erase(
        std::remove_if(first, list_.commands.end(), [](const UiDrawCommand& c) { return c.indexCount == 0; }),
        list_.commands.end());
    command_ = -1;
}

void MeshBuilder::SetTexture(uint32_t textureId) {
    if (textureId == texture_ && command_ >= 0) return;
    texture_ = textureId;
    command_ = -1;
}

// The reference is good only until another command is added, as that may move the vector's
// storage. Material parameters are copied when the command opens, so later changes do not reach
// it.
UiDrawCommand& MeshBuilder::Current() {
    if (command_ < 0) {
        UiDrawCommand c;
        c.textureId = texture_;
        c.firstIndex = uint32_t(list_.indices.size());
        c.firstVertex = uint32_t(list_.vertices.size());
        c.clip = state_.clip;
        if (state_.material) {
            c.material = state_.material->name();
            c.parameters = state_.material->Parameters();
        }
        c.element = std::string(state_.name);
        c.sortOrder = state_.sortOrder;
        list_.commands.push_back(std::move(c));
        command_ = int(list_.commands.size() - 1);
    }
    return list_.commands[size_t(command_)];
}

// The index counts from the start of the whole list, not from the command's firstVertex: with 8
// vertices present, the new one is 8.
uint32_t MeshBuilder::AddVertex(Vec2 position, Vec2 uv, const Color& color) {
    UiDrawCommand& c = Current();
    Vec4 p = state_.toScreen * Vec4(position, 0.0f, 1.0f);
    Color k = color * state_.multiply;
    list_.vertices.push_back(UiVertex{Vec2(p), uv, ToByte(k.r), ToByte(k.g), ToByte(k.b), ToByte(k.a)});
    c.vertexCount = uint32_t(list_.vertices.size()) - c.firstVertex;
    return uint32_t(list_.vertices.size() - 1);
}

// The three vertices should be added under the same texture setting. A texture change in between
// would put the indices in a new command whose vertex range starts after them.
void MeshBuilder::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    UiDrawCommand& cmd = Current();
    list_.indices.insert(list_.indices.end(), {a, b, c});
    cmd.indexCount += 3;
}

void MeshBuilder::AddQuad(const Vec2 (&positions)[4], const Vec2 (&uvs)[4], const Color& color) {
    uint32_t i0 = AddVertex(positions[0], uvs[0], color);
    uint32_t i1 = AddVertex(positions[1], uvs[1], color);
    uint32_t i2 = AddVertex(positions[2], uvs[2], color);
    uint32_t i3 = AddVertex(positions[3], uvs[3], color);
    // Both triangles share the diagonal from corner 0 to corner 2 and wind the same way.
    AddTriangle(i0, i3, i2);
    AddTriangle(i2, i1, i0);
}

void MeshBuilder::AddRect(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, const Color& color) {
    const Vec2 p[4] = {min, {min.x, max.y}, max, {max.x, min.y}};
    const Vec2 uv[4] = {uvMin, {uvMin.x, uvMax.y}, uvMax, {uvMax.x, uvMin.y}};
    AddQuad(p, uv, color);
}

} // namespace orrivex::engine::ui
