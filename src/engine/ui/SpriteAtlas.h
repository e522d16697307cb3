// A set of sprites looked up by name ("UiAtlas" with "Enemy1", "Gold0", ...). Pack builds one from
// separate pictures: it lays them out on one texture, registers that texture and makes a sprite per
// picture; sprites of other textures can be added by hand.
#pragma once

#include "engine/ui/Sprite.h"
#include "engine/ui/texture/Image.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace orrivex::engine {
class TextureRegistry;
}

namespace orrivex::engine::ui {

class SpriteAtlas {
public:
    struct Entry {
        std::string name;
        engine::Image image;
        Vec4 border{0.0f}; // 9-slice borders in pixels: left, bottom, right, top
    };

    // What packing makes before anything is registered: the texture (empty without pixels, its size
    // still set) and each sprite's region of it, in the order of the entries. Kept as it is (the asset
    // cache keeps the interface's), it makes the same atlas again without drawing or packing.
    struct Layout {
        struct Region {
            std::string name;
            Rect rect;
            Vec4 border{0.0f};
        };
        int width = 0, height = 0;
        engine::Image texture;
        std::vector<Region> regions;
    };

    explicit SpriteAtlas(std::string name = {}) : name_(std::move(name)) {}

    // Pictures are separated by a 2-pixel gutter that repeats their edge pixels, so filtering at a
    // sprite's edge never picks up a neighbour. A later entry with a name already used replaces it.
    // Without `pixels` only the layout is made: the sprites are the same, the texture registered for
    // them is empty (for a run without a window, which never reads a texture).
    static SpriteAtlas Pack(const std::string& name, std::vector<Entry> entries, TextureRegistry& textures,
                            int maxWidth = 2048, bool pixels = true);
    // Pack in two steps: the layout, then the atlas over it (its texture moved into the registry).
    static Layout Lay(std::vector<Entry> entries, int maxWidth = 2048, bool pixels = true);
    static SpriteAtlas FromLayout(const std::string& name, Layout layout, TextureRegistry& textures);

    const std::string& name() const { return name_; }
    void Add(SpriteRef sprite);
    // Null (and a warning in the log) for an unknown name.
    SpriteRef GetSprite(std::string_view spriteName) const;
    bool Contains(std::string_view spriteName) const;
    size_t Count() const { return sprites_.size(); }
    // Every sprite by name.
    const std::map<std::string, SpriteRef, std::less<>>& All() const { return sprites_; }
    uint32_t textureId() const { return textureId_; }

private:
    std::string name_;
    std::map<std::string, SpriteRef, std::less<>> sprites_;
    uint32_t textureId_ = 0;
};

} // namespace orrivex::engine::ui
