// Draws the interface's draw list over the world: one upload of its vertices and indices per frame,
// then the commands in order, each with its texture, scissor rectangle and material. "UiCircleMask"
// cuts a see-through circle from its element ("_Center" in square-aspect viewport units, "_Radius");
// any other material draws plainly.
#pragma once

#include "desktop/GlProgram.h"
#include "desktop/GlTextureCache.h"
#include "engine/ui/UiDrawList.h"

#include <cstdint>
#include <string>
#include <vector>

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

    // A picture's clear middle (alpha 0 in every texel its pixels can read) left out of its draw.
    bool skipClearMiddles = true;

private:
    struct Hole {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0; // target pixels, [x0, x1) by [y0, y1)
        bool Empty() const { return x1 <= x0 || y1 <= y0; }
    };
    struct ClearSquare {
        uint32_t texture = 0, version = 0;
        float uv[4] = {}; // u0 u1 v0 v1 of the rectangle shown
        int s = 0, t = 0; // the middle texel
        int half = -1;    // texels from it to the clear square's sides; below zero: not clear
    };
    // The pixels of a plain one-rectangle element that its picture leaves untouched; empty when none.
    Hole ClearMiddle(const engine::ui::UiDrawList& list, const engine::ui::UiDrawCommand& c, GlTextureCache& textures,
                     float sx, float sy);
    // Draws `c` with `around` outside `hole` (scissored) and with `inside` in it, if given.
    int DrawAround(const engine::ui::UiDrawCommand& c, GLuint texture, const Hole& hole, GlProgram& around,
                   GlProgram* inside, int width, int height);
    int DrawMaskSplit(const engine::ui::UiDrawCommand& c, GLuint texture, bool solid, Vec2 centre, float radius,
                      Vec2 screen, int width, int height);

    GlProgram plain_;
    GlProgram mask_;
    GlProgram solid_; // plain elements without a picture: their vertex colour alone
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    std::vector<ClearSquare> clearSquares_;
    size_t vboBytes_ = 0, iboBytes_ = 0;
};

} // namespace orrivex::desktop
