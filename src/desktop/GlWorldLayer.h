// The kept picture of the still world: an off-screen colour and depth of the frame's size, in the
// formats of the framebuffer the frame is drawn into, so that copying it there gives the same bytes as
// drawing it there. Where GL ES has no such depth format (a window with 32-bit integer depth), the
// layer has 24 bits and so has a frame beside it that the world is drawn into and whose colour is
// copied to the window: the same depth as the off-screen frame of multisampling and screenshots.
// Made on first use (never in the first frame: something has to stand still first).
#pragma once

#include <GLES3/gl3.h>

#include <cstdint>

namespace orrivex::desktop {

class GlWorldLayer {
public:
    // What a framebuffer holds, read from GL; `usable` when the layer can stand in for it.
    struct Format {
        bool usable = false;
        GLenum depth = GL_NONE; // the sized depth format to match; none: draw through the layer's frame
        uint64_t Summary() const { return usable ? uint64_t(depth) + 1 : 0; }
    };
    static Format Of(GLuint framebuffer);

    GlWorldLayer() = default;
    ~GlWorldLayer();
    GlWorldLayer(const GlWorldLayer&) = delete;
    GlWorldLayer& operator=(const GlWorldLayer&) = delete;

    // Creates or resizes; false when the driver refuses it.
    bool Ensure(int width, int height, const Format& format);
    // Binds it for drawing, with its viewport.
    void Bind() const;
    // Copies colour and depth into `framebuffer` (same size) and leaves that bound; false on a GL error.
    bool CopyTo(GLuint framebuffer) const;
    // Whether frames of this size are drawn into the layer's own frame (then `frame()`, and `Present`
    // copies its colour to the real target).
    bool DrawsThroughFrame(int width, int height) const;
    GLuint frame() const { return frame_; }
    void Present(GLuint framebuffer) const;

private:
    void Free();
    static bool Make(GLuint& framebuffer, GLuint& color, GLuint& depth, int width, int height, GLenum depthFormat);
    GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
    GLuint frame_ = 0, frameColor_ = 0, frameDepth_ = 0;
    int width_ = 0, height_ = 0;
    GLenum depthFormat_ = GL_NONE;
};

} // namespace orrivex::desktop
