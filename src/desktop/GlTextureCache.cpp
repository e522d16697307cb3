/*
 * Mirrors the registry's images as GL textures, made lazily. Sync runs first and drops what no
 * longer belongs; Get then compares versions and uploads only when the pixels have changed. Both
 * work on one list of entries indexed by id, while the white texture lives outside it and survives
 * a change of registry.
 */
#include "desktop/GlTextureCache.h"

namespace orrivex::desktop {

using engine::Image;
using engine::TextureRegistry;

// The minifying filter must be set even for nearest sampling: GL's default expects mipmaps, and
// without them the texture would be incomplete.
void SetTextureSampling(bool linear) {
    const GLint filter = linear ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GlTextureCache::~GlTextureCache() {
    FreeAll();
    if (white_) glDeleteTextures(1, &white_);
}

void GlTextureCache::Init() {
    if (white_) return;
    const uint8_t pixel[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    SetTextureSampling(false);
}

void GlTextureCache::FreeAll() {
    for (Entry& e : entries_)
        if (e.texture) glDeleteTextures(1, &e.texture);
    entries_.clear();
}

void GlTextureCache::Sync(const TextureRegistry* registry) {
    if (registry != registry_) {
        // Ids mean other pictures in another registry, so no entry can be carried over.
        FreeAll();
        registry_ = registry;
        generation_ = registry ? registry->Generation() : 0;
        return;
    }
    // An unchanged generation skips the walk over all entries.
    if (!registry || registry->Generation() == generation_) return;
    generation_ = registry->Generation();
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        // Version 0 marks an id the registry no longer holds.
        if (e.texture && registry->Version(uint32_t(i + 1)) == 0) {
            glDeleteTextures(1, &e.texture);
            // Also resets the stored size, so if the id comes back Get allocates new storage.
            e = {};
        }
    }
}

GLuint GlTextureCache::Get(uint32_t id) {
    if (id == TextureRegistry::None || !registry_) return white_;
    const Image* image = registry_->Get(id);
    if (!image || image->empty()) return white_;
    // Ids start at 1: id 5 grows the list to five entries and uses index 4.
    if (entries_.size() < id) entries_.resize(id);
    Entry& e = entries_[id - 1];
    const uint32_t version = registry_->Version(id);
    if (e.texture && e.version == version) return e.texture;

    if (!e.texture) glGenTextures(1, &e.texture);
    glBindTexture(GL_TEXTURE_2D, e.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows go up in stored order (top row first); the draw lists' uvs expect exactly that.
    if (e.width == image->width() && e.height == image->height()) {
        // The size is unchanged, so the storage and its sampling settings are reused and only the
        // pixels are replaced. A new entry has size 0 and takes the other branch.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image->width(), image->height(), GL_RGBA, GL_UNSIGNED_BYTE,
                        image->pixels().data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width(), image->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image->pixels().data());
        SetTextureSampling(true);
    }
    e.version = version;
    e.width = image->width();
    e.height = image->height();
    ++uploads_;
    return e.texture;
}

} // namespace orrivex::desktop
