// A named region of a texture, optionally with 9-slice borders. Sprites are shared by reference
// (`SpriteRef`): comparing two refs tells whether an image shows the same sprite.
#pragma once

#include "engine/MathTypes.h"
#include "engine/ui/Rect.h"

#include <cstdint>
#include <memory>
#include <string>

namespace orrivex::engine::ui {

struct Sprite {
    std::string name;
    uint32_t textureId = 0;
    // Pixels of the texture: x, y of the region's top-left corner (rows counted from the top), size.
    Rect pixelRect;
    // 9-slice borders in pixels: left, bottom, right, top. All zero for a plain sprite.
    Vec4 border{0.0f};
    // Texture coordinates of the region's edges (v grows downwards, see UiDrawList).
    float uLeft = 0.0f, uRight = 1.0f, vTop = 0.0f, vBottom = 1.0f;

    Vec2 size() const { return pixelRect.size(); }
    bool HasBorder() const { return border != Vec4(0.0f); }
    // Texture coordinates of a point of the sprite given as fractions (0,0 bottom left, 1,1 top right).
    Vec2 Uv(Vec2 fraction) const {
        return {uLeft + (uRight - uLeft) * fraction.x, vBottom + (vTop - vBottom) * fraction.y};
    }

    // A region of a texture of the given pixel size.
    static std::shared_ptr<Sprite> Make(std::string name, uint32_t textureId, int textureWidth, int textureHeight,
                                        Rect pixelRect, Vec4 border = Vec4(0.0f)) {
        auto s = std::make_shared<Sprite>();
        s->name = std::move(name);
        s->textureId = textureId;
        s->pixelRect = pixelRect;
        s->border = border;
        const float w = textureWidth > 0 ? float(textureWidth) : 1.0f;
        const float h = textureHeight > 0 ? float(textureHeight) : 1.0f;
        s->uLeft = pixelRect.x / w;
        s->uRight = (pixelRect.x + pixelRect.width) / w;
        s->vTop = pixelRect.y / h;
        s->vBottom = (pixelRect.y + pixelRect.height) / h;
        return s;
    }
};

using SpriteRef = std::shared_ptr<const Sprite>;

} // namespace orrivex::engine::ui
