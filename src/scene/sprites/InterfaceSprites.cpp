#include "scene/sprites/InterfaceSprites.h"

#include "engine/i18n/LocalizationManager.h"
#include "engine/ui/texture/TextureRegistry.h"
#include "scene/sprites/Pictures.h"

#include <algorithm>
#include <map>

namespace orrivex::scene {

using engine::ui::SpriteAtlas;

namespace {

void Append(sprites::Entries& to, const sprites::Entries& from) { to.insert(to.end(), from.begin(), from.end()); }

// The pictures do not change while the program runs, and a scene is built many times over in the
// tests: draw each family once per process and copy it into every new atlas.
const sprites::Entries& Cached(std::map<int, sprites::Entries>& cache, int count, sprites::Entries (*draw)(int)) {
    auto it = cache.find(count);
    if (it == cache.end()) it = cache.emplace(count, draw(count)).first;
    return it->second;
}

const sprites::Entries& SharedPictures() {
    static const sprites::Entries shared = [] {
        sprites::Entries all = sprites::PanelPictures();
        Append(all, sprites::IconPictures());
        Append(all, sprites::RewardPictures());
        return all;
    }();
    return shared;
}

} // namespace

InterfaceSprites BuildInterfaceAtlases(engine::TextureRegistry& textures, const InterfaceSpriteCounts& counts) {
    static std::map<int, sprites::Entries> portraits, weapons;

    std::vector<std::string> languages = counts.languages;
    if (const auto* localization = engine::LocalizationManager::Instance)
        for (const auto& name : localization->GetAllLanguages(false))
            if (std::find(languages.begin(), languages.end(), name) == languages.end()) languages.push_back(name);
    const sprites::Entries flags = sprites::FlagPictures(languages);

    sprites::Entries ui = SharedPictures();
    Append(ui, Cached(portraits, counts.enemies, &sprites::EnemyPortraits));
    Append(ui, flags);
    // The screens' frames and the wheel are laid out over the interface atlas.
    static const sprites::Entries wheel = sprites::WheelPictures();
    Append(ui, wheel);

    sprites::Entries screen = SharedPictures();
    Append(screen, Cached(weapons, counts.weaponLevels, &sprites::WeaponPictures));
    Append(screen, flags);
    // The screens show enemies too (the boss preview, the defeat screen).
    Append(screen, Cached(portraits, counts.enemies, &sprites::EnemyPortraits));

    InterfaceSprites out;
    out.ui = std::make_unique<SpriteAtlas>(SpriteAtlas::Pack("UiAtlas", std::move(ui), textures));
    out.screen = std::make_unique<SpriteAtlas>(SpriteAtlas::Pack("ScreenAtlas", std::move(screen), textures));
    return out;
}

} // namespace orrivex::scene
