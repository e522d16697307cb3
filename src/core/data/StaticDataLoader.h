// Reads the balancing document (the text resource "data") into StaticData and checks it. Any
// failure comes back as one line naming the file and what is wrong, for example
// "data.json: weapons[3].rateOfFire must be > 0", so that the app can print it and stop.
#pragma once

#include "core/data/StaticData.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace orrivex::core::data {

class StaticDataLoader {
public:
    // The shipped document is about 30 KB; a file far larger is not a balancing document.
    static constexpr std::size_t MaxFileBytes = std::size_t(4) << 20;

    // On success fills `out` and returns nothing; on failure leaves `out` untouched.
    static std::optional<std::string> LoadFile(const std::filesystem::path& file, StaticData& out);
    // `documentName` starts the error line (the file's name).
    static std::optional<std::string> LoadText(std::string_view text, const std::string& documentName, StaticData& out);
};

} // namespace orrivex::core::data
