/*
 * Keeps an off-screen picture with colour and depth, plus a multisampled twin when samples are
 * asked for and available. A frame goes through Ensure, Bind, the drawing and FinishFrame, which
 * resolves the twin into the plain framebuffer; BlitTo and ReadPixels read only that one. The GL
 * context that made the objects must be current for these calls and when the target is destroyed.
 */
#include "desktop/GlFrameTarget.h"

#include <algorithm>
#include <cstring>

namespace orrivex::desktop {
namespace {

GLuint Renderbuffer(GLenum format, int width, int height, int samples) {
    GLuint rb = 0;
    glGenRenderbuffers(1, &rb);
    glBindRenderbuffer(GL_RENDERBUFFER, rb);
    if (samples > 1) glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    else glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    return rb;
}

// Even when the result is incomplete, fb holds a created framebuffer that the caller has to
// delete. Framebuffer 0 is left bound, so Bind is needed before drawing.
bool Framebuffer(GLuint& fb, GLuint color, GLuint depth) {
    glGenFramebuffers(1, &fb);
    glBindFramebuffer(GL_FRAMEBUFFER, fb);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
}

} // namespace

GlFrameTarget::~GlFrameTarget() { Free(); }

// Zeroing the names makes a second call harmless and makes the next Ensure build anew.
void GlFrameTarget::Free() {
    for (GLuint* fb : {&framebuffer_, &msFramebuffer_})
        if (*fb) glDeleteFramebuffers(1, fb);
    for (GLuint* rb : {&color_, &depth_, &msColor_, &msDepth_})
        if (*rb) glDeleteRenderbuffers(1, rb);
    framebuffer_ = msFramebuffer_ = color_ = depth_ = msColor_ = msDepth_ = 0;
    width_ = height_ = samples_ = 0;
    drawn_ = false;
}

bool GlFrameTarget::Ensure(int width, int height, int samples) {
    if (width <= 0 || height <= 0) return false;
    // Compares with the count asked for, not the one obtained: with 16 requested and a limit of 8,
    // comparing against 8 would rebuild the target every frame.
    if (framebuffer_ && width == width_ && height == height_ && samples == requestedSamples_) return true;
    // The old picture is lost here, so ReadPixels returns false until the next FinishFrame.
    Free();
    requestedSamples_ = samples;
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // 0 means no multisampling; a request of 1 or less ends up here too.
    const int useSamples = samples > 1 ? std::min(samples, int(maxSamples)) : 0;

    color_ = Renderbuffer(GL_RGBA8, width, height, 0);
    depth_ = Renderbuffer(GL_DEPTH_COMPONENT24, width, height, 0);
    if (!Framebuffer(framebuffer_, color_, depth_)) {
        Free();
        return false;
    }
    if (useSamples > 1) {
        msColor_ = Renderbuffer(GL_RGBA8, width, height, useSamples);
        msDepth_ = Renderbuffer(GL_DEPTH_COMPONENT24, width, height, useSamples);
        if (Framebuffer(msFramebuffer_, msColor_, msDepth_)) {
            samples_ = useSamples;
        } else {
            // No multisampling then; the plain target still works.
            glDeleteFramebuffers(1, &msFramebuffer_);
            glDeleteRenderbuffers(1, &msColor_);
            glDeleteRenderbuffers(1, &msDepth_);
            msFramebuffer_ = msColor_ = msDepth_ = 0;
        }
    }
    width_ = width;
    height_ = height;
    return true;
}

void GlFrameTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, msFramebuffer_ ? msFramebuffer_ : framebuffer_);
    glViewport(0, 0, width_, height_);
}

void GlFrameTarget::FinishFrame() {
    if (msFramebuffer_) {
        // Resolves the samples into one colour per pixel. Source and destination have the same
        // size, as a multisample blit requires; depth is not copied.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msFramebuffer_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    }
    drawn_ = framebuffer_ != 0;
}

// Stretches the picture over the whole destination without keeping its proportions, and leaves the
// destination bound.
void GlFrameTarget::BlitTo(GLuint framebuffer, int width, int height) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                      width == width_ && height == height_ ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

bool GlFrameTarget::ReadPixels(std::vector<uint8_t>& rgba) const {
    if (!framebuffer_ || !drawn_) return false;
    const size_t row = size_t(width_) * 4;
    std::vector<uint8_t> bottomUp(row * size_t(height_));
    while (glGetError() != GL_NO_ERROR) {} // earlier faults are not this read's
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    // Rows must be packed without gaps to match the buffer: at an alignment of 8, a picture 3
    // pixels wide would take 16 bytes per row instead of 12.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL reads from the bottom row up; pictures are kept top row first.
    rgba.resize(bottomUp.size());
    for (int y = 0; y < height_; ++y)
        std::memcpy(rgba.data() + size_t(y) * row, bottomUp.data() + size_t(height_ - 1 - y) * row, row);
    // On false the contents of rgba are not to be used, although it has already been resized and
    // written.
    return glGetError() == GL_NO_ERROR;
}

} // namespace orrivex::desktop
