// The interface's two faces (regular and bold) and the glyph pages they share. The default folder is
// the build's assets/fonts copy of DejaVu Sans, falling back to the system's copy.
#pragma once

#include "engine/ui/text/Font.h"
#include "engine/ui/text/GlyphAtlas.h"

#include <filesystem>
#include <string>

namespace orrivex::engine::ui {

class FontLibrary {
public:
    static inline FontLibrary* Instance = nullptr;

    explicit FontLibrary(TextureRegistry& textures) : atlas_(textures) {}

    static std::filesystem::path DefaultFolder();
    // Loads DejaVuSans.ttf and DejaVuSans-Bold.ttf from the folder; a missing bold face falls back to
    // the regular one. False with a reason when the regular face cannot be loaded.
    bool Load(const std::filesystem::path& folder, std::string& error);
    bool loaded() const { return regular_.loaded(); }

    Font& Face(bool bold) { return bold && bold_.loaded() ? bold_ : regular_; }
    GlyphAtlas& atlas() { return atlas_; }

private:
    Font regular_;
    Font bold_;
    GlyphAtlas atlas_;
};

} // namespace orrivex::engine::ui
