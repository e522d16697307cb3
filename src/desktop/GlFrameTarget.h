// The frame is drawn off screen into this colour and depth target and then copied to the window, so
// the last frame stays readable after it was shown (the window's own buffer is undefined after a
// swap): that is what a screenshot saves. With multisampling the frame is drawn into a multisampled
// target and resolved into a plain one when finished; the copy and the screenshot read the resolved one.
#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <vector>

namespace orrivex::desktop {

class GlFrameTarget {
public:
    GlFrameTarget() = default;
    ~GlFrameTarget();
    GlFrameTarget(const GlFrameTarget&) = delete;
    GlFrameTarget& operator=(const GlFrameTarget&) = delete;

    // Creates or resizes; `samples` above 1 asks for multisampling (as many as the driver offers, up
    // to that). False when the driver refuses the framebuffer.
    bool Ensure(int width, int height, int samples = 0);
    // Binds the target to draw the frame into.
    void Bind() const;
    // The frame is drawn: resolves the samples and keeps the picture for copies and screenshots.
    void FinishFrame();
    // Copies the finished picture to the window's framebuffer (or another one), scaled to its size.
    void BlitTo(GLuint framebuffer, int width, int height) const;
    // RGBA8 rows of the finished picture, top row first.
    bool ReadPixels(std::vector<uint8_t>& rgba) const;

    int width() const { return width_; }
    int height() const { return height_; }
    int samples() const { return samples_; }
    bool hasFrame() const { return drawn_; }

private:
    void Free();
    GLuint framebuffer_ = 0; // the finished picture
    GLuint color_ = 0;
    GLuint depth_ = 0;
    GLuint msFramebuffer_ = 0; // drawn into when multisampling
    GLuint msColor_ = 0;
    GLuint msDepth_ = 0;
    int width_ = 0, height_ = 0;
    int samples_ = 0;
    int requestedSamples_ = 0;
    bool drawn_ = false;
};

} // namespace orrivex::desktop
