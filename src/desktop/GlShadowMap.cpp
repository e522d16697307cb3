/*
 * Owns the sun's depth texture and a second depth buffer that saves redrawing casters which have
 * not moved. Ensure has to succeed before anything else, since it sets the size and the
 * framebuffer the other calls use. A frame then either starts afresh with BeginDraw, or brings the
 * map up to date from the kept layer with CopyKept or ClearParts and draws the moving casters over
 * it. BeginKept is needed only when the still casters themselves must be drawn again.
 */
#include "desktop/GlShadowMap.h"

#include "engine/Log.h"

namespace orrivex::desktop {

using engine::Log;
using engine::ShadowRect;

GlShadowMap::~GlShadowMap() { Free(); }

// Zeroes each name after deleting it, so Ensure and the destructor can both call this at any
// point. The kept layer goes too, because it must match the map's size.
void GlShadowMap::Free() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (texture_) glDeleteTextures(1, &texture_);
    if (keptFramebuffer_) glDeleteFramebuffers(1, &keptFramebuffer_);
    if (keptDepth_) glDeleteRenderbuffers(1, &keptDepth_);
    framebuffer_ = texture_ = keptFramebuffer_ = keptDepth_ = 0;
    size_ = 0;
}

bool GlShadowMap::Ensure(int size) {
    if (size == size_ && framebuffer_) return true;
    Free();
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Needed for the sampler2DShadow in the mesh shader: a lookup returns 1 where the given depth
    // is at most the stored one, and linear filtering then blends those results rather than the
    // depths.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);

    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    // There is no colour attachment, so colour drawing and reading are both switched off.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Log::Warning("Shadow map of {} pixels not supported by the driver; drawing without shadows", size);
        // Leaves size_ and all names at zero, so EnsureKept refuses as well until a later Ensure
        // succeeds.
        Free();
        return false;
    }
    size_ = size;
    // Tells users of the map that its contents, and those of the kept layer, are gone and must be
    // drawn again.
    ++generation_;
    return true;
}

bool GlShadowMap::EnsureKept() {
    if (keptFramebuffer_) return true;
    if (!framebuffer_) return false;
    // A renderbuffer is enough, as this layer is only drawn into and copied from, never sampled.
    // Its depth format must equal the map's, or GL refuses the depth blit.
    glGenRenderbuffers(1, &keptDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, keptDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size_, size_);
    glGenFramebuffers(1, &keptFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, keptFramebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, keptDepth_);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        // Only the kept pair is dropped; the map stays usable for drawing every caster each frame.
        glDeleteFramebuffers(1, &keptFramebuffer_);
        glDeleteRenderbuffers(1, &keptDepth_);
        keptFramebuffer_ = keptDepth_ = 0;
        return false;
    }
    return true;
}

void GlShadowMap::BeginKept() {
    glBindFramebuffer(GL_FRAMEBUFFER, keptFramebuffer_);
    glViewport(0, 0, size_, size_);
    // glClear obeys the depth mask, so with depth writes left off the clear would do nothing.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

void GlShadowMap::CopyKept() { CopyKept({ShadowRect{0, 0, size_, size_}}); }

void GlShadowMap::CopyKept(const std::vector<ShadowRect>& parts) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, keptFramebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    glDepthMask(GL_TRUE);
    // Same format, same size, no scaling: a plain copy of the depth values.
    for (const ShadowRect& r : parts)
        glBlitFramebuffer(r.x0, r.y0, r.x1, r.y1, r.x0, r.y0, r.x1, r.y1, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    // The blit left different framebuffers bound for reading and drawing; this points both at the
    // map again.
    Bind();
}

void GlShadowMap::ClearParts(const std::vector<ShadowRect>& parts) {
    Bind();
    glDepthMask(GL_TRUE);
    glClearDepthf(1.0f);
    glEnable(GL_SCISSOR_TEST);
    for (const ShadowRect& r : parts) {
        // The rectangles hold two corners while glScissor wants a size: x0 = 100 and x1 = 164 give
        // a width of 64. The scissor is what limits the clear, since glClear ignores the viewport.
        glScissor(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    // Left on, the scissor would cut later draws and clears down to the last part.
    glDisable(GL_SCISSOR_TEST);
}

void GlShadowMap::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_, size_);
}

void GlShadowMap::BeginDraw() {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_, size_);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

} // namespace orrivex::desktop
