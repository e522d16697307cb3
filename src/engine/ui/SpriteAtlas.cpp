/*
 * Arranges separate pictures on one texture and hands out the resulting sprites by name. Lay does
 * the arranging on its own data and never touches the registry; FromLayout registers the texture
 * first, because each sprite it then makes carries the texture's id. Pack runs the two in a row.
 */
#include "engine/ui/SpriteAtlas.h"

#include "engine/Log.h"
#include "engine/ui/texture/TextureRegistry.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace orrivex::engine::ui {

namespace {

constexpr int Gutter = 2;

// Copies the picture and repeats its outermost pixels into the gutter around it, a row at a time.
void PlaceWithGutter(engine::Image& atlas, const engine::Image& picture, int x, int y) {
    const int w = picture.width(), h = picture.height();
    // The row copies further down write straight into memory without bounds checks, so they need
    // the picture and its whole gutter to lie inside the atlas.
    if (x - Gutter < 0 || y - Gutter < 0 || x + w + Gutter > atlas.width() || y + h + Gutter > atlas.height()) {
        // Clipped at the atlas's edge: pixel by pixel, dropping what falls outside.
        for (int py = -Gutter; py < h + Gutter; ++py)
            for (int px = -Gutter; px < w + Gutter; ++px)
                atlas.Set(x + px, y + py, picture.At(std::clamp(px, 0, w - 1), std::clamp(py, 0, h - 1)));
        return;
    }
    const size_t stride = size_t(atlas.width()) * 4;
    const uint8_t* src = picture.pixels().data();
    uint8_t* dst = atlas.pixels().data();
    for (int py = -Gutter; py < h + Gutter; ++py) {
        // The clamp makes rows -2 and -1 repeat row 0, and rows h and h + 1 repeat row h - 1.
        const uint8_t* row = src + size_t(std::clamp(py, 0, h - 1)) * size_t(w) * 4;
        uint8_t* out = dst + size_t(y + py) * stride + size_t(x - Gutter) * 4;
        // Each output row is w + 4 pixels of 4 bytes: the first pixel twice, the row itself, then
        // the last pixel twice.
        for (int g = 0; g < Gutter; ++g, out += 4) std::memcpy(out, row, 4);
        std::memcpy(out, row, size_t(w) * 4);
        out += size_t(w) * 4;
        for (int g = 0; g < Gutter; ++g, out += 4) std::memcpy(out, row + size_t(w - 1) * 4, 4);
    }
}

// Gives 512 for 300, v itself when it is already a power of two, and 1 for zero or less. v must be
// at most 2^30, the largest power of two an int holds.
int NextPowerOfTwo(int v) {
    int p = 1;
    while (p < v) p *= 2;
    return p;
}

} // namespace

SpriteAtlas SpriteAtlas::Pack(const std::string& name, std::vector<Entry> entries, TextureRegistry& textures,
                              int maxWidth, bool pixels) {
    return FromLayout(name, Lay(std::move(entries), maxWidth, pixels), textures);
}

SpriteAtlas::Layout SpriteAtlas::Lay(std::vector<Entry> entries, int maxWidth, bool pixels) {
    // Done before any index is taken, since places and order both refer to positions in the
    // shortened list.
    std::erase_if(entries, [](const Entry& e) { return e.image.empty(); });

    // Shelves, tallest pictures first, keep the texture compact without a full bin packer.
    std::vector<size_t> order(entries.size());
    // Indices are sorted instead of the entries, so the regions can be written in entry order. The
    // stable sort keeps equal heights in that order too, which makes the layout repeatable.
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return entries[a].image.height() > entries[b].image.height(); });

    int widest = 1;
    double area = 0.0;
    for (const Entry& e : entries) {
        widest = std::max(widest, e.image.width() + 2 * Gutter);
        area += double(e.image.width() + 2 * Gutter) * double(e.image.height() + 2 * Gutter);
    }
    const int squareSide = NextPowerOfTwo(int(std::ceil(std::sqrt(area))));
    // Four 60x60 pictures take 64x64 each with gutters, an area of 16384, so the side is 128 and
    // they fill two shelves of two. maxWidth, itself rounded up, limits only this square estimate:
    // a wider picture still gets the width it needs.
    const int width = std::max(NextPowerOfTwo(widest), std::min(squareSide, NextPowerOfTwo(maxWidth)));

    struct Place {
        int x, y;
    };
    std::vector<Place> places(entries.size());
    int penX = 0, penY = 0, shelf = 0;
    for (size_t i : order) {
        const int w = entries[i].image.width() + 2 * Gutter, h = entries[i].image.height() + 2 * Gutter;
        // The width is at least that of the widest picture with its gutters, so a new shelf has
        // room for any of them.
        if (penX + w > width) {
            penY += shelf;
            penX = 0;
            shelf = 0;
        }
        // The place is the picture's own corner, inside its gutter, and becomes the sprite's
        // region unchanged.
        places[i] = {penX + Gutter, penY + Gutter};
        penX += w;
        shelf = std::max(shelf, h);
    }
    // With no entries the height is 1, as is the width, so the texture is never zero in size.
    const int height = NextPowerOfTwo(std::max(penY + shelf, 1));

    Layout layout;
    layout.width = width;
    layout.height = height;
    if (pixels) {
        layout.texture = engine::Image(width, height);
        for (size_t i = 0; i < entries.size(); ++i)
            PlaceWithGutter(layout.texture, entries[i].image, places[i].x, places[i].y);
    }
    layout.regions.reserve(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        Entry& e = entries[i];
        layout.regions.push_back(
            {std::move(e.name),
             Rect{float(places[i].x), float(places[i].y), float(e.image.width()), float(e.image.height())}, e.border});
    }
    return layout;
}

SpriteAtlas SpriteAtlas::FromLayout(const std::string& name, Layout layout, TextureRegistry& textures) {
    SpriteAtlas atlas(name);
    atlas.textureId_ = textures.Add(name, std::move(layout.texture));
    // The size comes from the layout because the texture has been moved away, and may have had no
    // pixels to begin with.
    for (Layout::Region& r : layout.regions)
        atlas.Add(Sprite::Make(std::move(r.name), atlas.textureId_, layout.width, layout.height, r.rect, r.border));
    return atlas;
}

void SpriteAtlas::Add(SpriteRef sprite) {
    if (!sprite) return;
    // std::move is only a cast here; the pointer moves inside the assignment, after the name has
    // been read as the key. Refs to a replaced sprite keep it alive.
    sprites_[sprite->name] = std::move(sprite);
}

SpriteRef SpriteAtlas::GetSprite(std::string_view spriteName) const {
    auto it = sprites_.find(spriteName);
    if (it == sprites_.end()) {
        Log::Warning("Sprite atlas {}: no sprite named {}", name_, spriteName);
        return nullptr;
    }
    return it->second;
}

bool SpriteAtlas::Contains(std::string_view spriteName) const { return sprites_.find(spriteName) != sprites_.end(); }

} // namespace orrivex::engine::ui
