// Every picture the interface draws from, by id. Ids start at 1 and are never reused; id 0 stands for
// "no texture" (the renderer samples plain white). Each entry carries a version that grows whenever its
// pixels change, so the renderer re-uploads a texture exactly when its version differs from the one it
// uploaded.
#pragma once

#include "engine/ui/texture/Image.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orrivex::engine {

class TextureRegistry {
public:
    static inline TextureRegistry* Instance = nullptr;

    static constexpr uint32_t None = 0;

    uint32_t Add(std::string name, Image image);
    // Replaces the pixels (any size); false for an unknown id.
    bool Replace(uint32_t id, Image image);
    // For in-place edits: change the pixels, then call MarkChanged.
    Image* Edit(uint32_t id);
    void MarkChanged(uint32_t id);
    void Remove(uint32_t id);

    const Image* Get(uint32_t id) const;
    // 0 for an unknown or removed id.
    uint32_t Version(uint32_t id) const;
    const std::string& Name(uint32_t id) const;
    // The first live texture of that name, or None.
    uint32_t Find(std::string_view name) const;
    // Live ids in creation order.
    std::vector<uint32_t> Ids() const;
    // Grows on every add, change and removal: a renderer can skip its scan while it stays put.
    uint64_t Generation() const { return generation_; }

private:
    struct Entry {
        std::string name;
        Image image;
        uint32_t version = 0;
        bool live = false;
    };
    Entry* At(uint32_t id);
    const Entry* At(uint32_t id) const;
    std::vector<Entry> entries_;
    uint64_t generation_ = 0;
};

} // namespace orrivex::engine
