/*
 * Picks the folder that holds the DejaVu faces and loads them, with the regular face alone
 * deciding success.
 */
#include "engine/ui/text/FontLibrary.h"

#include "engine/Log.h"

#include <system_error>

namespace orrivex::engine::ui {

#ifndef BRACKENLY_UI_FONTS_DIR
#define BRACKENLY_UI_FONTS_DIR "assets/fonts"
#endif

std::filesystem::path FontLibrary::DefaultFolder() {
    std::filesystem::path built(BRACKENLY_UI_FONTS_DIR);
    // With an error_code, a check that fails counts as absent instead of throwing.
    std::error_code ec;
    if (std::filesystem::exists(built / "DejaVuSans.ttf", ec)) return built;
    return "/usr/share/fonts/truetype/dejavu";
}

bool FontLibrary::Load(const std::filesystem::path& folder, std::string& error) {
    if (!regular_.LoadFile(folder / "DejaVuSans.ttf", error)) return false;
    // Kept apart from `error`, so a failed bold face doesn't leave a reason behind a successful
    // load.
    std::string boldError;
    if (!bold_.LoadFile(folder / "DejaVuSans-Bold.ttf", boldError))
        Log::Warning("Bold face unavailable, using the regular one: {}", boldError);
    return true;
}

} // namespace orrivex::engine::ui
