// Collects one element's triangles into the frame's draw list. Elements give positions in their own
// space; the builder maps them to screen pixels with the element's world matrix, multiplies colours by
// the element's tint and group opacity, and opens a new draw command whenever the texture changes.
#pragma once

#include "engine/MathTypes.h"
#include "engine/ui/Color.h"
#include "engine/ui/UiDrawList.h"

#include <string_view>

namespace orrivex::engine::ui {

class Material;

class MeshBuilder {
public:
    explicit MeshBuilder(UiDrawList& list) : list_(list) {}

    struct ElementState {
        Mat4 toScreen{1.0f};
        Color multiply = colors::White; // tint x group opacity
        UiClipRect clip;
        const Material* material = nullptr;
        std::string_view name;
        int sortOrder = 0;
    };
    void Begin(const ElementState& state);
    void End();

    void SetTexture(uint32_t textureId);
    uint32_t texture() const { return texture_; }

    // Returns the vertex's index for AddTriangle.
    uint32_t AddVertex(Vec2 position, Vec2 uv, const Color& color);
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    // Corners in order bottom left, top left, top right, bottom right.
    void AddQuad(const Vec2 (&positions)[4], const Vec2 (&uvs)[4], const Color& color);
    // An axis-aligned quad; uvMin is the texture point at `min` (bottom left), uvMax at `max`.
    void AddRect(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, const Color& color);

private:
    UiDrawCommand& Current();
    UiDrawList& list_;
    ElementState state_;
    uint32_t texture_ = 0;
    int command_ = -1; // the open command of this element, if any
    size_t firstCommand_ = 0;
};

} // namespace orrivex::engine::ui
