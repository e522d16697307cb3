/*
 * Draws the interface atlases and checks the result pixel by pixel, without a window or a layout.
 * Each test builds its atlases into a TextureRegistry, finds sprites by name and reads their
 * regions back from the registered image through the sprite's textureId. From those bytes the
 * tests judge whether a picture is blank, whether a glow fades out at its edge and whether two
 * pictures of a family are identical. The last test adds a language before it builds, and expects
 * a flag picture for it.
 */
#include "engine/i18n/LocalizationManager.h"
#include "engine/ui/texture/TextureRegistry.h"
#include "scene/sprites/InterfaceSprites.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace orrivex::scene::test {
using namespace engine;

namespace {

// Both ends count: ("Gold", 0, 6) gives seven names, Gold0 to Gold6. If from is above to, the list
// is empty.
std::vector<std::string> Numbered(const std::string& prefix, int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) out.push_back(prefix + std::to_string(i));
    return out;
}

// The pixels of a sprite's region, and how many of them are not transparent.
std::vector<uint8_t> PixelsOf(const TextureRegistry& textures, const ui::Sprite& sprite, int* opaque = nullptr) {
    const Image* image = textures.Get(sprite.textureId);
    std::vector<uint8_t> out;
    int count = 0;
    // With no image the result is empty and opaque stays untouched, so a caller that starts it at
    // 0 sees a blank picture and its check fails.
    if (!image) return out;
    for (int y = int(sprite.pixelRect.y); y < int(sprite.pixelRect.y + sprite.pixelRect.height); ++y)
        for (int x = int(sprite.pixelRect.x); x < int(sprite.pixelRect.x + sprite.pixelRect.width); ++x) {
            const Rgba8 c = image->At(x, y);
            out.insert(out.end(), {c.r, c.g, c.b, c.a});
            // Only nearly solid pixels count, alpha 201 to 255, so a faint haze cannot pass for a
            // picture.
            if (c.a > 200) ++count;
        }
    if (opaque) *opaque = count;
    return out;
}

class InterfaceSpritesTest : public ::testing::Test {
protected:
    // Must stay declared before sprites: members are initialised in this order, and the atlases
    // are built into this registry.
    TextureRegistry textures;
    scene::InterfaceSprites sprites = scene::BuildInterfaceAtlases(textures);
};

} // namespace

TEST_F(InterfaceSpritesTest, EachAtlasHoldsEveryPictureTheGameLooksUpAndNoneIsBlank) {
    ASSERT_TRUE(sprites.ui && sprites.screen);
    EXPECT_EQ(sprites.ui->name(), "UiAtlas");
    EXPECT_EQ(sprites.screen->name(), "ScreenAtlas");
    EXPECT_EQ(sprites.atlases().ui, sprites.ui.get());
    EXPECT_EQ(sprites.atlases().screen, sprites.screen.get());

    const std::vector<std::string> everywhere = {
        "btnBrown", "btnGreen",   "btnRed",   "btnBlue",  "btnYellow", "btnPurple", "ButtonRound", "PanelPill",
        "Panel",    "PanelInner", "BarTrack", "BarFill",  "Badge",     "Ripple",    "Hand",        "Plus",
        "Avatar",   "Trophy",     "Settings", "Trash",    "Store",     "Speed",     "LuckySpin",   "Boss",
        "Lock",     "Star",       "Video",    "Prestige", "Tick",      "Ribbon",    "langEnglish", "langGerman"};
    // Asked of the ui atlas only, as the WeaponIcon pictures are asked of the screen atlas only.
    const std::vector<std::string> wheel = {"Wheel", "WheelRim", "WheelPointer"};
    struct Case {
        const ui::SpriteAtlas* atlas;
        std::vector<std::vector<std::string>> names;
    };
    const Case cases[] = {
        {sprites.ui.get(),
         {everywhere, wheel, Numbered("Enemy", 1, 44), Numbered("Gold", 0, 6), Numbered("Crystal", 0, 6)}},
        {sprites.screen.get(),
         {everywhere, Numbered("WeaponIcon", 1, 60), Numbered("Gold", 0, 6), Numbered("Crystal", 0, 6),
          Numbered("Enemy", 1, 44)}},
    };
    for (const auto& c : cases) {
        for (const auto& group : c.names) {
            for (const auto& name : group) {
                // Stops the test here, because the sprite is dereferenced a few lines below.
                ASSERT_TRUE(c.atlas->Contains(name)) << c.atlas->name() << " lacks " << name;
                const ui::SpriteRef sprite = c.atlas->GetSprite(name);
                int opaque = 0;
                PixelsOf(textures, *sprite, &opaque);
                // More than a twentieth of the area must be solid: a 64x64 picture has 4096
                // pixels, 4096 / 20 is 204, so it needs at least 205.
                EXPECT_GT(opaque, int(sprite->pixelRect.width * sprite->pixelRect.height) / 20)
                    << c.atlas->name() << " " << name << " is nearly empty";
                // A 9-slice picture keeps some middle to stretch.
                EXPECT_LT(sprite->border.x + sprite->border.z, sprite->pixelRect.width) << name;
                EXPECT_LT(sprite->border.y + sprite->border.w, sprite->pixelRect.height) << name;
            }
        }
    }
    // The glow behind rewards is soft: bright in the middle, nothing at its edge for the eye to catch.
    for (const ui::SpriteAtlas* atlas : {sprites.ui.get(), sprites.screen.get()}) {
        ASSERT_TRUE(atlas->Contains("Shine")) << atlas->name();
        const ui::Sprite& shine = *atlas->GetSprite("Shine");
        const int w = int(shine.pixelRect.width), h = int(shine.pixelRect.height);
        const std::vector<uint8_t> pixels = PixelsOf(textures, shine);
        // Four bytes a pixel, row by row, alpha last: with w = 4, the pixel (1, 2) has its alpha
        // at (2 * 4 + 1) * 4 + 3 = 39.
        auto alpha = [&](int x, int y) { return int(pixels[(size_t(y) * size_t(w) + size_t(x)) * 4 + 3]); };
        EXPECT_GT(alpha(w / 2, h / 2), 200);
        int edge = 0;
        // edge gathers the highest alpha of the top and bottom rows, then of the left and right
        // columns, so 0 means the whole rim is fully transparent.
        for (int i = 0; i < w; ++i) edge = std::max({edge, alpha(i, 0), alpha(i, h - 1)});
        for (int i = 0; i < h; ++i) edge = std::max({edge, alpha(0, i), alpha(w - 1, i)});
        EXPECT_EQ(edge, 0) << atlas->name();
    }
    // Button faces and panels stretch without distorting their corners.
    for (const char* name : {"btnBrown", "btnGreen", "Panel", "PanelPill", "BarFill", "Ribbon"})
        EXPECT_TRUE(sprites.ui->GetSprite(name)->HasBorder()) << name;
}

TEST_F(InterfaceSpritesTest, EveryPortraitAndEveryBallistaPictureIsItsOwn) {
    struct Family {
        const ui::SpriteAtlas* atlas;
        std::vector<std::string> names;
    };
    const Family families[] = {{sprites.ui.get(), Numbered("Enemy", 1, 44)},
                               {sprites.screen.get(), Numbered("WeaponIcon", 1, 60)},
                               {sprites.screen.get(), Numbered("Gold", 0, 6)},
                               {sprites.screen.get(), Numbered("Crystal", 0, 6)}};
    for (const auto& family : families) {
        // insert reports false for pixels already in the set. The set starts anew for each family,
        // so pictures are compared only within their own.
        std::set<std::vector<uint8_t>> seen;
        for (const auto& name : family.names)
            EXPECT_TRUE(seen.insert(PixelsOf(textures, *family.atlas->GetSprite(name))).second)
                << name << " looks exactly like another picture of its family";
    }
}

TEST(InterfaceSpritesLanguages, EveryLanguageOfThePackageHasAFlag) {
    LocalizationManager localization;
    LanguageData extra;
    extra.name = "Dutch";
    extra.code = "nl";
    // Added before the atlases are built, so that the language is known when the flags are made.
    localization.AddLanguage(extra);
    TextureRegistry textures;
    const auto sprites = scene::BuildInterfaceAtlases(textures);
    for (const char* name : {"langEnglish", "langGerman", "langDutch"})
        EXPECT_TRUE(sprites.screen->Contains(name)) << name;
}

} // namespace orrivex::scene::test
