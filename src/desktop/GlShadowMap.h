// The sun's shadow map: a square depth texture drawn from the light's view and sampled with depth
// comparison (linear filtering gives each tap a 2x2 blend), so shadow edges come out soft for little
// cost. Resized when the settings ask for another size.
#pragma once

#include <GLES3/gl3.h>

namespace orrivex::engine {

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
    GLuint texture() const { return texture_; }
    int size() const { return size_; }

private:
    void Free();
    GLuint framebuffer_ = 0;
    GLuint texture_ = 0;
    int size_ = 0;
};

} // namespace orrivex::engine
