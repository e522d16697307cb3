// Writes RGBA8 pictures (rows top first) as PNG files, for screenshots. The file appears whole or not
// at all: it is written beside the target and renamed over it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace orrivex::desktop {

// False with a reason for a size that does not match the pixels or a file that cannot be written.
bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error);

} // namespace orrivex::desktop
