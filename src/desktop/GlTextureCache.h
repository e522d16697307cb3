// The interface's pictures (TextureRegistry) as GL textures, uploaded when first drawn and again
// whenever their version moves; textures removed from the registry are freed. Id 0, and any id the
// registry does not know, draws as plain opaque white.
#pragma once

#include "engine/ui/texture/TextureRegistry.h"

#include <GLES3/gl3.h>

#include <vector>

namespace orrivex::desktop {

using engine::TextureRegistry;

class GlTextureCache {
public:
    GlTextureCache() = default;
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // Creates the white texture; call with a current GL context.
    void Init();
    // Follows a registry; frees textures it removed. Call once a frame before drawing.
    void Sync(const TextureRegistry* registry);
    // The texture to bind for an id, current with its pixels.
    GLuint Get(uint32_t id);
    GLuint white() const { return white_; }
    int uploads() const { return uploads_; }

private:
    struct Entry {
        GLuint texture = 0;
        uint32_t version = 0;
        int width = 0, height = 0;
    };
    void FreeAll();

    const TextureRegistry* registry_ = nullptr;
    uint64_t generation_ = 0;
    std::vector<Entry> entries_; // by id - 1
    GLuint white_ = 0;
    int uploads_ = 0;
};

// Sets linear filtering and edge clamping on the bound 2D texture.
void SetTextureSampling(bool linear);

} // namespace orrivex::desktop
