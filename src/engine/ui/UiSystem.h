// The interface's shared services for one running game: the texture registry, the fonts and the
// frame's draw list. The app creates one beside the Runtime (it registers the Instances) and, each
// frame after the logic, builds the draw list that the renderer draws.
#pragma once

#include "engine/ui/UiDrawList.h"
#include "engine/ui/text/FontLibrary.h"
#include "engine/ui/texture/TextureRegistry.h"

#include <filesystem>
#include <string>

namespace orrivex::engine {
class Scene;
struct Screen;
} // namespace orrivex::engine

namespace orrivex::engine::ui {

class UiSystem {
public:
    static inline UiSystem* Instance = nullptr;

    UiSystem();
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    TextureRegistry& textures() { return textures_; }
    FontLibrary& fonts() { return fonts_; }

    // The build's fonts (FontLibrary::DefaultFolder) unless a folder is given.
    bool LoadFonts(std::string& error, const std::filesystem::path& folder = {});

    // Lays out every canvas for the screen and lists its triangles in drawing order.
    const UiDrawList& BuildDrawList(Scene& scene, const Screen& screen);
    const UiDrawList& drawList() const { return list_; }

private:
    TextureRegistry textures_;
    FontLibrary fonts_;
    UiDrawList list_;
};

} // namespace orrivex::engine::ui
