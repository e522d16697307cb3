// Draws the interface's draw list over the world: one upload of its vertices and indices per frame,
// then the commands in order, each with its texture, scissor rectangle and material. "UiCircleMask"
// cuts a see-through circle from its element ("_Center" in square-aspect viewport units, "_Radius");
// any other material draws plainly.
#pragma once

#include "desktop/GlProgram.h"
#include "desktop/GlTextureCache.h"
#include "engine/ui/UiDrawList.h"

#include <string>

namespace orrivex::desktop {

class GlUiRenderer {
public:
    GlUiRenderer() = default;
    ~GlUiRenderer();
    GlUiRenderer(const GlUiRenderer&) = delete;
    GlUiRenderer& operator=(const GlUiRenderer&) = delete;

    bool Init(std::string& error);
    // Into the bound framebuffer, whose size is `width` x `height` pixels; returns the draw calls made
    // (neighbouring commands with the same texture, clip and plain material share one).
    int Draw(const engine::ui::UiDrawList& list, GlTextureCache& textures, int width, int height);

    // Elements without a picture (the white texel) drawn in their colour alone, skipping the texture
    // read: the same pixels for less.
    bool solidWithoutPicture = true;
    // The circle mask's shader only where its circle can show; elsewhere it gives the element's own
    // colour, which the element's plain shader draws for a fraction of the cost.
    bool splitCircleMask = true;

private:
    int DrawMaskSplit(const engine::ui::UiDrawCommand& c, GLuint texture, bool solid, Vec2 centre, float radius,
                      Vec2 screen, int width, int height);

    GlProgram plain_;
    GlProgram mask_;
    GlProgram solid_; // plain elements without a picture: their vertex colour alone
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    size_t vboBytes_ = 0, iboBytes_ = 0;
};

} // namespace orrivex::desktop
