// The sun's shadow map: a square depth texture drawn from the light's view and sampled with depth
// comparison (linear filtering gives each tap a 2x2 blend), so shadow edges come out soft for little
// cost. Resized when the settings ask for another size. Beside it a kept layer of the same size and
// depth format holds the casters that stand still; parts of it are copied into the map each frame.
#pragma once

#include "engine/render/ShadowCasterCache.h"

#include <GLES3/gl3.h>

#include <vector>

namespace orrivex::desktop {

using engine::ShadowRect;

class GlShadowMap {
public:
    GlShadowMap() = default;
    ~GlShadowMap();
    GlShadowMap(const GlShadowMap&) = delete;
    GlShadowMap& operator=(const GlShadowMap&) = delete;

    // Creates or resizes; false when the driver refuses the framebuffer.
    bool Ensure(int size);
    // Binds its framebuffer and viewport and clears the depth.
    void BeginDraw();
    // The kept layer, made on first use; false when the driver refuses it.
    bool EnsureKept();
    // Binds the kept layer's framebuffer and viewport and clears its depth.
    void BeginKept();
    // Copies the kept layer's depth into the map: all of it, or the given parts. Leaves the map's
    // framebuffer bound for drawing.
    void CopyKept();
    void CopyKept(const std::vector<ShadowRect>& parts);
    // Clears the given parts of the map to the far depth, as a copy from an empty kept layer would.
    // Leaves the map's framebuffer bound.
    void ClearParts(const std::vector<ShadowRect>& parts);
    // Binds the map's framebuffer and viewport for drawing more casters into it.
    void Bind() const;
    // Counts the times the map was made anew (its kept layer lost with it).
    int generation() const { return generation_; }
    GLuint texture() const { return texture_; }
    int size() const { return size_; }

private:
    void Free();
    GLuint framebuffer_ = 0;
    GLuint texture_ = 0;
    GLuint keptFramebuffer_ = 0;
    GLuint keptDepth_ = 0;
    int size_ = 0;
    int generation_ = 0;
};

} // namespace orrivex::desktop
