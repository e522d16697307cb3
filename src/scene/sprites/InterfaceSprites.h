// The two sprite atlases of the interface, drawn at start-up: "UiAtlas" for the heads-up display
// (buttons, panels, bars, icons, currencies, the enemy portraits "Enemy1".."Enemy44", the lucky wheel) and
// "ScreenAtlas" for the screens (the same buttons, panels and icons, the reward pictures "Gold0".."Gold6",
// "Crystal0".."Crystal6", "Speed", "LuckySpin", the ballista pictures "WeaponIcon1".."WeaponIcon60" and
// a flag "lang" + name per language). Names of every picture: Pictures.h.
#pragma once

#include "engine/ui/SpriteAtlas.h"
#include "scene/interface/MainInterface.h"

#include <memory>
#include <string>
#include <vector>

namespace orrivex::engine {
class TextureRegistry;
}

namespace orrivex::scene {

// Owns the atlases; the pointers in atlases() stay valid while it lives (also when it is moved).
struct InterfaceSprites {
    std::unique_ptr<engine::ui::SpriteAtlas> screen;
    std::unique_ptr<engine::ui::SpriteAtlas> ui;
    InterfaceAtlases atlases() const { return {screen.get(), ui.get()}; }
};

struct InterfaceSpriteCounts {
    int enemies = 44;
    int weaponLevels = 60;
    // Flag pictures: these plus every language the localisation package holds.
    std::vector<std::string> languages{"English", "German"};
};

// With the program's asset cache (engine::AssetCache::Instance) the pictures are read from it when a
// run of this build drew them before. Without `pixels` only their sizes are made: the same sprites,
// over empty textures (for runs without a window).
InterfaceSprites BuildInterfaceAtlases(engine::TextureRegistry& textures, const InterfaceSpriteCounts& counts = {},
                                       bool pixels = true);

} // namespace orrivex::scene
