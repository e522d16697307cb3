/*
 * Packs pictures of several shapes into one atlas and compares the resulting texture pixel by
 * pixel with the sources, including a border two pixels wide around each picture. The atlas gives
 * only a texture id and the sprites' places; the pixels are read from the TextureRegistry it was
 * packed into. A second packing leaves the pixels out and must arrive at the same layout.
 */
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/texture/TextureRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace orrivex::engine::test {
using namespace engine;

namespace {
// Every pixel different, so that a copy from the wrong place shows.
Image Numbered(int width, int height, uint8_t tag) {
    // Red tells the column, green the row and blue the picture: pixel (2, 1) with tag 3 is (15,
    // 12, 3, 255). The bytes wrap around, but 7 and 11 are odd, so no value repeats within 256
    // columns or rows.
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.Set(x, y, {uint8_t(x * 7 + 1), uint8_t(y * 11 + 1), tag, 255});
    return image;
}
} // namespace

TEST(SpriteAtlasTest, PackCopiesEachPictureAndRepeatsItsEdgesIntoTheGutter) {
    struct Case {
        int width, height;
    };
    const Case cases[] = {{1, 1}, {5, 3}, {3, 9}, {17, 2}, {64, 64}};
    std::vector<ui::SpriteAtlas::Entry> entries;
    for (size_t i = 0; i < std::size(cases); ++i)
        entries.push_back(
            {"p" + std::to_string(i), Numbered(cases[i].width, cases[i].height, uint8_t(i + 1)), Vec4(0.0f)});
    TextureRegistry textures;
    // Narrow enough that the pictures go onto more than one shelf.
    const ui::SpriteAtlas atlas = ui::SpriteAtlas::Pack("A", entries, textures, 64);
    const Image& texture = *textures.Get(atlas.textureId());
    for (const auto& e : entries) {
        const ui::SpriteRef sprite = atlas.GetSprite(e.name);
        ASSERT_TRUE(sprite);
        // The rectangle covers the picture alone, so its gutter lies at negative offsets and past
        // the width and height.
        const int x0 = int(sprite->pixelRect.x), y0 = int(sprite->pixelRect.y);
        for (int y = -2; y < e.image.height() + 2; ++y)
            for (int x = -2; x < e.image.width() + 2; ++x) {
                // Clamping maps a gutter pixel to the nearest edge pixel: for the 5 by 3 picture,
                // (-2, 4) must repeat (0, 2).
                const Rgba8 want =
                    e.image.At(std::clamp(x, 0, e.image.width() - 1), std::clamp(y, 0, e.image.height() - 1));
                ASSERT_EQ(texture.At(x0 + x, y0 + y), want) << e.name << " at " << x << "," << y;
            }
    }

    // Without pixels: the same sprites over an empty texture.
    TextureRegistry empty;
    const ui::SpriteAtlas sized = ui::SpriteAtlas::Pack("A", entries, empty, 64, false);
    // The id is still registered and Get still returns an image, just one without pixels.
    EXPECT_TRUE(empty.Get(sized.textureId())->empty());
    for (const auto& e : entries) {
        EXPECT_EQ(sized.GetSprite(e.name)->pixelRect, atlas.GetSprite(e.name)->pixelRect) << e.name;
        EXPECT_EQ(sized.GetSprite(e.name)->uRight, atlas.GetSprite(e.name)->uRight) << e.name;
        EXPECT_EQ(sized.GetSprite(e.name)->vBottom, atlas.GetSprite(e.name)->vBottom) << e.name;
    }
}

} // namespace orrivex::engine::test
