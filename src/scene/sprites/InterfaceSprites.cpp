#include "scene/sprites/InterfaceSprites.h"

#include "engine/AssetCache.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/ui/texture/TextureRegistry.h"
#include "scene/sprites/Pictures.h"

#include <algorithm>
#include <map>
#include <optional>
#include <span>

namespace orrivex::scene {

using engine::ui::SpriteAtlas;

namespace {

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

// The two atlases' pictures as one cache payload: per list its entries' names, borders and pixels.
std::vector<uint8_t> Encode(const sprites::Entries& ui, const sprites::Entries& screen) {
    engine::ByteWriter w;
    for (const sprites::Entries* list : {&ui, &screen}) {
        w.U32(uint32_t(list->size()));
        for (const SpriteAtlas::Entry& e : *list) {
            w.Text(e.name);
            for (int i = 0; i < 4; ++i) w.F32(e.border[i]);
            w.U32(uint32_t(e.image.width()));
            w.U32(uint32_t(e.image.height()));
            w.Bytes(e.image.pixels().data(), e.image.pixels().size());
        }
    }
    return std::move(w.bytes());
}

bool Decode(std::span<const uint8_t> bytes, sprites::Entries& ui, sprites::Entries& screen) {
    engine::ByteReader r(bytes);
    for (sprites::Entries* list : {&ui, &screen}) {
        const uint32_t count = r.U32();
        if (count > bytes.size()) return false;
        list->clear();
        list->reserve(count);
        for (uint32_t n = 0; n < count && r.ok(); ++n) {
            SpriteAtlas::Entry e;
            e.name = r.Text();
            for (int i = 0; i < 4; ++i) e.border[i] = r.F32();
            const uint32_t width = r.U32(), height = r.U32();
            if (!r.ok() || width > 16384 || height > 16384) return false;
            e.image = engine::Image(int(width), int(height));
            if (!r.Bytes(e.image.pixels().data(), e.image.pixels().size())) return false;
            list->push_back(std::move(e));
        }
    }
    return r.AtEnd();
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

    sprites::Entries ui, screen;
    const engine::AssetCache* cache = pixels ? engine::AssetCache::Instance : nullptr;
    std::string key = "enemies=" + std::to_string(counts.enemies) + ";weapons=" + std::to_string(counts.weaponLevels);
    for (const std::string& language : languages) key += ";" + language;
    std::optional<std::vector<uint8_t>> stored;
    if (cache) stored = cache->Read("interface-pictures", key);
    if (!stored || !Decode(*stored, ui, screen)) {
        DrawAll(counts, languages, pixels, ui, screen);
        if (cache) cache->Write("interface-pictures", key, Encode(ui, screen));
    }

    InterfaceSprites out;
    out.ui = std::make_unique<SpriteAtlas>(SpriteAtlas::Pack("UiAtlas", std::move(ui), textures, 2048, pixels));
    out.screen =
        std::make_unique<SpriteAtlas>(SpriteAtlas::Pack("ScreenAtlas", std::move(screen), textures, 2048, pixels));
    return out;
}

} // namespace orrivex::scene
