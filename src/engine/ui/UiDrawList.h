// What the interface looks like this frame, ready for a renderer: one vertex buffer, one index buffer
// and an ordered list of draw commands. Draw the commands in order, over the world, each with its own
// texture, clip rectangle and material; nothing else is needed from the interface model.
//
// Conventions a renderer must follow:
// - Positions are screen pixels, origin at the BOTTOM LEFT, y up (as Input and Screen use), within
//   screenWidth x screenHeight.
// - uv (0,0) is the first pixel of the texture's first stored row, which is the TOP row of the picture
//   (engine::Image keeps rows top first). Upload rows in stored order and sample with uv as given.
// - textureId refers to TextureRegistry; 0 means no texture: sample opaque white.
// - Colours are straight (not premultiplied) RGBA; final colour = texture * vertex colour, blended
//   with SRC_ALPHA / ONE_MINUS_SRC_ALPHA.
// - Triangles are counter-clockwise in this y-up space, but do not rely on winding: disable culling
//   (mirrored or flipped elements come out the other way round).
// - clip, when enabled, is a scissor rectangle in the same pixel space (origin bottom left).
// - material is empty for the plain textured-colour shader. Otherwise it names an effect and lists its
//   parameters, e.g. "UiCircleMask" with "_Center" (x, y in square-aspect viewport units, see the
//   tutorial overlay) and "_Radius" (x). A renderer that does not know a material draws it plainly.
#pragma once

#include "engine/MathTypes.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orrivex::engine::ui {

struct UiVertex {
    Vec2 position{0.0f};
    Vec2 uv{0.0f};
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

struct UiClipRect {
    bool enabled = false;
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    bool operator==(const UiClipRect&) const = default;
};

struct UiMaterialParam {
    std::string name;
    Vec4 value{0.0f}; // a float parameter is in x
};

struct UiDrawCommand {
    uint32_t textureId = 0;
    uint32_t firstIndex = 0;  // into UiDrawList::indices
    uint32_t indexCount = 0;  // a multiple of 3 (triangles)
    uint32_t firstVertex = 0; // the vertices this command's indices refer to, for inspection
    uint32_t vertexCount = 0;
    UiClipRect clip;
    std::string material;
    std::vector<UiMaterialParam> parameters;
    std::string element; // the scene object's name, for debugging
    int sortOrder = 0;   // of the canvas it came from
};

struct UiDrawList {
    int screenWidth = 0;
    int screenHeight = 0;
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices; // absolute indices into vertices
    std::vector<UiDrawCommand> commands;

    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
    // The commands drawn for an element of that name, in draw order.
    std::vector<const UiDrawCommand*> CommandsFor(std::string_view element) const {
        std::vector<const UiDrawCommand*> out;
        for (const UiDrawCommand& c : commands)
            if (c.element == element) out.push_back(&c);
        return out;
    }
};

} // namespace orrivex::engine::ui
