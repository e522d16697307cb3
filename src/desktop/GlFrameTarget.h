// The frame is drawn off screen into this colour and depth target and then copied to the window, so
// the last frame stays readable after it was shown (the window's own buffer is undefined after a
// swap): that is what a screenshot saves.
#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <vector>

namespace orrivex::engine {

class GlFrameTarget {
public:
    GlFrameTarget() = default;
    ~GlFrameTarget();
    GlFrameTarget(const GlFrameTarget&) = delete;
    GlFrameTarget& operator=(const GlFrameTarget&) = delete;

    // Creates or resizes; false when the driver refuses the framebuffer.
    bool Ensure(int width, int height);
    void Bind() const;
    // Copies the picture to the window's framebuffer (or another one) at the same size.
    void BlitTo(GLuint framebuffer, int width, int height) const;
    // RGBA8 rows, top row first.
    bool ReadPixels(std::vector<uint8_t>& rgba) const;

    int width() const { return width_; }
    int height() const { return height_; }
    bool hasFrame() const { return drawn_; }
    void MarkDrawn() { drawn_ = true; }

private:
    void Free();
    GLuint framebuffer_ = 0;
    GLuint color_ = 0;
    GLuint depth_ = 0;
    int width_ = 0, height_ = 0;
    bool drawn_ = false;
};

} // namespace orrivex::engine
