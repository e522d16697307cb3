#include "scene/sprites/InterfaceSprites.h"

#include "engine/AssetCache.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/ui/texture/TextureRegistry.h"
#include "scene/sprites/Pictures.h"

#include <algorithm>
#include <map>
#include <optional>
#include <span>
#include <string_view>

namespace orrivex::scene {

using engine::ui::SpriteAtlas;

namespace {

// The asset cache's entries, one per atlas.
constexpr std::string_view UiCacheName = "interface-atlas-ui";
constexpr std::string_view ScreenCacheName = "interface-atlas-screen";

void Append(sprites::Entries& to, const sprites::Entries& from) { to.insert(to.end(), from.begin(), from.end()); }

const sprites::Entries& SharedPictures(bool pixels) {
    static const auto draw = [] {
        sprites::Entries all = sprites::PanelPictures();
        Append(all, sprites::IconPictures());
        Append(all, sprites::RewardPictures());
        return all;
    };
    if (pixels) {
        static const sprites::Entries shared = draw();
        return shared;
    }
    static const sprites::Entries sizes = [] {
        sprites::Painter::SizesOnly only;
        return draw();
    }();
    return sizes;
}

// An atlas as the packer made it, as one cache payload: the texture's pixels first (so that reading it
// back hands the payload's own buffer to the texture), then the table of sprites, then the table's size.
std::vector<uint8_t> Encode(std::string_view atlas, const SpriteAtlas::Layout& layout) {
    engine::ByteWriter table;
    table.Text(atlas);
    table.U32(uint32_t(layout.width));
    table.U32(uint32_t(layout.height));
    table.U32(uint32_t(layout.regions.size()));
    for (const SpriteAtlas::Layout::Region& r : layout.regions) {
        table.Text(r.name);
        for (float v : {r.rect.x, r.rect.y, r.rect.width, r.rect.height}) table.F32(v);
        for (int i = 0; i < 4; ++i) table.F32(r.border[i]);
    }
    const std::vector<uint8_t>& pixels = layout.texture.pixels();
    std::vector<uint8_t> out;
    out.reserve(pixels.size() + table.bytes().size() + 4);
    out.insert(out.end(), pixels.begin(), pixels.end());
    out.insert(out.end(), table.bytes().begin(), table.bytes().end());
    engine::ByteWriter size;
    size.U32(uint32_t(table.bytes().size()));
    out.insert(out.end(), size.bytes().begin(), size.bytes().end());
    return out;
}

// The layout Encode stored, or nothing when the payload does not hold a whole, consistent one (a
// texture of its stated size, every sprite inside it) of the atlas named `atlas`.
std::optional<SpriteAtlas::Layout> Decode(std::string_view atlas, std::vector<uint8_t> payload) {
    if (payload.size() < 4) return std::nullopt;
    const uint32_t tableSize = engine::ByteReader(std::span<const uint8_t>(payload).last(4)).U32();
    if (tableSize > payload.size() - 4) return std::nullopt;
    const size_t pixelBytes = payload.size() - 4 - tableSize;
    engine::ByteReader r(std::span<const uint8_t>(payload).subspan(pixelBytes, tableSize));
    if (r.Text() != atlas) return std::nullopt;
    SpriteAtlas::Layout layout;
    const uint32_t width = r.U32(), height = r.U32(), count = r.U32();
    if (!r.ok() || width == 0 || height == 0 || width > 16384 || height > 16384 ||
        size_t(width) * height * 4 != pixelBytes || count > tableSize)
        return std::nullopt;
    layout.width = int(width);
    layout.height = int(height);
    layout.regions.resize(count);
    for (SpriteAtlas::Layout::Region& region : layout.regions) {
        region.name = r.Text();
        region.rect = {r.F32(), r.F32(), r.F32(), r.F32()};
        for (int i = 0; i < 4; ++i) region.border[i] = r.F32();
        const engine::ui::Rect& q = region.rect;
        if (!(q.x >= 0.0f && q.y >= 0.0f && q.width > 0.0f && q.height > 0.0f && q.x + q.width <= float(width) &&
              q.y + q.height <= float(height)))
            return std::nullopt;
    }
    if (!r.AtEnd()) return std::nullopt;
    payload.resize(pixelBytes); // cut, never moved: the texture keeps the buffer the cache filled
    layout.texture = engine::Image::FromPixels(int(width), int(height), std::move(payload));
    return layout;
}

// Every picture of both atlases, drawn (only their sizes when `pixels` is false).
void DrawAll(const InterfaceSpriteCounts& counts, const std::vector<std::string>& languages, bool pixels,
             sprites::Entries& ui, sprites::Entries& screen) {
    // Drawn once per process and kind, and copied into every new atlas.
    static std::map<std::pair<int, bool>, sprites::Entries> portraitsCache, weaponsCache;
    std::optional<sprites::Painter::SizesOnly> sizesOnly;
    if (!pixels) sizesOnly.emplace();
    auto cached = [pixels](auto& cache, int count, sprites::Entries (*draw)(int)) -> const sprites::Entries& {
        auto it = cache.find({count, pixels});
        if (it == cache.end()) it = cache.emplace(std::pair{count, pixels}, draw(count)).first;
        return it->second;
    };
    const sprites::Entries flags = sprites::FlagPictures(languages);
    const sprites::Entries& shared = SharedPictures(pixels);
    const sprites::Entries& portraits = cached(portraitsCache, counts.enemies, &sprites::EnemyPortraits);

    ui = shared;
    Append(ui, portraits);
    Append(ui, flags);
    // The screens' frames and the wheel are laid out over the interface atlas.
    if (pixels) {
        static const sprites::Entries wheel = sprites::WheelPictures();
        Append(ui, wheel);
    } else {
        static const sprites::Entries wheelSizes = sprites::WheelPictures(); // under sizesOnly
        Append(ui, wheelSizes);
    }

    screen = shared;
    Append(screen, cached(weaponsCache, counts.weaponLevels, &sprites::WeaponPictures));
    Append(screen, flags);
    // The screens show enemies too (the boss preview, the defeat screen).
    Append(screen, portraits);
}

} // namespace

InterfaceSprites BuildInterfaceAtlases(engine::TextureRegistry& textures, const InterfaceSpriteCounts& counts,
                                       bool pixels) {
    std::vector<std::string> languages = counts.languages;
    if (const auto* localization = engine::LocalizationManager::Instance)
        for (const auto& name : localization->GetAllLanguages(false))
            if (std::find(languages.begin(), languages.end(), name) == languages.end()) languages.push_back(name);

    const engine::AssetCache* cache = pixels ? engine::AssetCache::Instance : nullptr;
    std::string key = "packed;width=2048;enemies=" + std::to_string(counts.enemies) +
                      ";weapons=" + std::to_string(counts.weaponLevels);
    for (const std::string& language : languages) key += ";" + language;

    // A run of this build that drew them before left both atlases packed: read, checked, used as they are.
    std::optional<SpriteAtlas::Layout> uiLayout, screenLayout;
    if (cache) {
        if (auto stored = cache->Read(UiCacheName, key)) uiLayout = Decode("UiAtlas", std::move(*stored));
        if (auto stored = cache->Read(ScreenCacheName, key)) screenLayout = Decode("ScreenAtlas", std::move(*stored));
    }
    if (!uiLayout || !screenLayout) {
        sprites::Entries ui, screen;
        DrawAll(counts, languages, pixels, ui, screen);
        uiLayout = SpriteAtlas::Lay(std::move(ui), 2048, pixels);
        screenLayout = SpriteAtlas::Lay(std::move(screen), 2048, pixels);
        if (cache) {
            cache->Write(UiCacheName, key, Encode("UiAtlas", *uiLayout));
            cache->Write(ScreenCacheName, key, Encode("ScreenAtlas", *screenLayout));
            // Older builds kept the pictures unpacked under this name.
            cache->Forget("interface-pictures");
        }
    }

    InterfaceSprites out;
    out.ui = std::make_unique<SpriteAtlas>(SpriteAtlas::FromLayout("UiAtlas", std::move(*uiLayout), textures));
    out.screen =
        std::make_unique<SpriteAtlas>(SpriteAtlas::FromLayout("ScreenAtlas", std::move(*screenLayout), textures));
    return out;
}

} // namespace orrivex::scene
