/*
 * Checks the picture, writes it under a temporary name beside the target, then renames it,
 * removing the temporary on failure.
 */
#include "desktop/PngWriter.h"

#include <stb/stb_image_write.h>

#include <system_error>

namespace orrivex::desktop {

bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error) {
    // Multiplied as size_t so that large sizes do not overflow int; 2 x 3 pixels need exactly 24
    // bytes.
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4) {
        error = "picture of " + std::to_string(width) + " x " + std::to_string(height) + " pixels has " +
                std::to_string(rgba.size()) + " bytes";
        return false;
    }
    std::error_code ec;
    // A folder that could not be made shows up as a failed write below.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::filesystem::path temporary = file;
    temporary += ".partial";
    if (!stbi_write_png(temporary.c_str(), width, height, 4, rgba.data(), width * 4)) {
        std::filesystem::remove(temporary, ec);
        error = "cannot write " + file.string();
        return false;
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        error = "cannot write " + file.string() + ": " + ec.message();
        return false;
    }
    return true;
}

} // namespace orrivex::desktop
