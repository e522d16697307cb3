/*
 * Keeps a colour and depth image in renderbuffers and blits it into a framebuffer of the same
 * size. Of reads a framebuffer's attachments into the format that Ensure needs; Ensure builds or
 * reuses the objects, after which Bind directs drawing into the layer and CopyTo puts colour and
 * depth into a target. Where Of found no depth format to match, Ensure makes a second framebuffer,
 * whose colour Present brings to the real target.
 */
#include "desktop/GlWorldLayer.h"

#include <initializer_list>

namespace orrivex::desktop {
namespace {

// Asks about the framebuffer bound at the time, so Of has to bind the one it examines first.
GLint Attachment(GLenum attachment, GLenum what) {
    GLint value = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, what, &value);
    return value;
}

} // namespace

GlWorldLayer::Format GlWorldLayer::Of(GLuint framebuffer) {
    Format f;
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    if (GLuint(bound) != framebuffer) glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // Framebuffer 0 names its buffers GL_BACK, GL_DEPTH and GL_STENCIL in these queries; the
    // attachment point names are for framebuffer objects.
    const GLenum colour = framebuffer ? GL_COLOR_ATTACHMENT0 : GL_BACK;
    const GLenum depth = framebuffer ? GL_DEPTH_ATTACHMENT : GL_DEPTH;
    const GLenum stencil = framebuffer ? GL_STENCIL_ATTACHMENT : GL_STENCIL;
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    // The type is asked first because GL refuses size queries on an attachment that isn't there.
    const bool haveColour = Attachment(colour, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE) != GL_NONE;
    const bool haveDepth = Attachment(depth, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE) != GL_NONE;
    const bool haveStencil = Attachment(stencil, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE) != GL_NONE;
    // A multisampled framebuffer is turned down, as GL ES can't blit into one.
    if (samples == 0 && haveColour && haveDepth) {
        const GLint r = Attachment(colour, GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE),
                    g = Attachment(colour, GL_FRAMEBUFFER_ATTACHMENT_GREEN_SIZE),
                    b = Attachment(colour, GL_FRAMEBUFFER_ATTACHMENT_BLUE_SIZE),
                    type = Attachment(colour, GL_FRAMEBUFFER_ATTACHMENT_COMPONENT_TYPE);
        const GLint bits = Attachment(depth, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE),
                    depthType = Attachment(depth, GL_FRAMEBUFFER_ATTACHMENT_COMPONENT_TYPE);
        const GLint stencilBits = haveStencil ? Attachment(stencil, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE) : 0;
        // Eight bits a colour, as the layer's own; the depth as it is, so its values copy unchanged,
        // where GL ES has that format (a window's 32-bit integer depth it has not).
        if (r == 8 && g == 8 && b == 8 && type == GL_UNSIGNED_NORMALIZED) {
            if (depthType == GL_FLOAT && bits == 32)
                f.depth = stencilBits ? GL_DEPTH32F_STENCIL8 : GL_DEPTH_COMPONENT32F;
            else if (bits == 24) f.depth = stencilBits ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT24;
            else if (bits == 16 && !stencilBits) f.depth = GL_DEPTH_COMPONENT16;
            // Set even when no depth branch matched: a 32-bit integer depth leaves depth at
            // GL_NONE, which Ensure takes as the sign to build the extra frame.
            f.usable = true;
        }
    }
    if (GLuint(bound) != framebuffer) glBindFramebuffer(GL_FRAMEBUFFER, GLuint(bound));
    return f;
}

GlWorldLayer::~GlWorldLayer() { Free(); }

void GlWorldLayer::Free() {
    for (GLuint* fb : {&framebuffer_, &frame_})
        if (*fb) glDeleteFramebuffers(1, fb);
    for (GLuint* rb : {&color_, &depth_, &frameColor_, &frameDepth_})
        if (*rb) glDeleteRenderbuffers(1, rb);
    framebuffer_ = color_ = depth_ = frame_ = frameColor_ = frameDepth_ = 0;
    width_ = height_ = 0;
    depthFormat_ = GL_NONE;
}

bool GlWorldLayer::Ensure(int width, int height, const Format& format) {
    if (!format.usable || width <= 0 || height <= 0) return false;
    const GLenum depth = format.depth != GL_NONE ? format.depth : GL_DEPTH_COMPONENT24;
    const bool throughFrame = format.depth == GL_NONE;
    // Comparing the depth format alone isn't enough: a layer built for a matching 24-bit depth has
    // no frame_, and a later GL_NONE format also resolves to 24 bits but needs one, so it
    // rebuilds.
    if (framebuffer_ && width == width_ && height == height_ && depth == depthFormat_ && throughFrame == (frame_ != 0))
        return true;
    // Make overwrites the names it is given, so the old objects must go first.
    Free();
    bool complete = Make(framebuffer_, color_, depth_, width, height, depth);
    if (complete && throughFrame) complete = Make(frame_, frameColor_, frameDepth_, width, height, depth);
    if (!complete) {
        // Drops whatever Make managed to create and zeroes the size, so the next call starts from
        // nothing.
        Free();
        return false;
    }
    width_ = width;
    height_ = height;
    depthFormat_ = depth;
    return true;
}

bool GlWorldLayer::Make(GLuint& framebuffer, GLuint& color, GLuint& depth, int width, int height, GLenum depthFormat) {
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, depthFormat, width, height);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    const bool withStencil = depthFormat == GL_DEPTH24_STENCIL8 || depthFormat == GL_DEPTH32F_STENCIL8;
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, withStencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                              GL_RENDERBUFFER, depth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Framebuffer 0 is left bound, so after Ensure has built anything the caller must bind its
    // target again.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
}

bool GlWorldLayer::DrawsThroughFrame(int width, int height) const {
    return frame_ && width == width_ && height == height_;
}

void GlWorldLayer::Present(GLuint framebuffer) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frame_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    // A blit is clipped by the scissor rectangle, so the test goes off first, and it stays off for
    // the caller.
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

void GlWorldLayer::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
}

// The depth part needs equal formats on both sides, otherwise GL raises an error instead of
// copying, which the closing check reports.
bool GlWorldLayer::CopyTo(GLuint framebuffer) const {
    while (glGetError() != GL_NO_ERROR) {} // earlier faults are not this copy's
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    glDisable(GL_SCISSOR_TEST);
    // Same size, same depth format, no scaling: a plain copy of the values.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    return glGetError() == GL_NO_ERROR;
}

} // namespace orrivex::desktop
