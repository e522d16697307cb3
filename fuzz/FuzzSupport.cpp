/*
 * Resets the scratch folder between fuzz inputs, so that files left from one run do not influence
 * the next.
 */
#include "FuzzSupport.h"

#include <fstream>

namespace orrivex::fuzz {

std::filesystem::path Scratch::Put(const std::string& name, std::string_view bytes) const {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(path_, ec)) std::filesystem::remove_all(entry, ec);
    const auto file = path_ / name;
    // The temporary stream closes when this statement ends, so the bytes are written out before a
    // loader opens the path.
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
    return file;
}

} // namespace orrivex::fuzz
