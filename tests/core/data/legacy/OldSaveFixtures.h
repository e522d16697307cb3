// The committed old saves (written by the platform's real binary serialiser, see
// tools/old-save-fixtures) and small helpers to read and damage them.
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace orrivex::core::test {

inline std::filesystem::path OldSaveFixtureFolder() {
    return std::filesystem::path(BRACKENLY_SOURCE_DIR) / "tests/core/data/legacy/fixtures";
}

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string OldSaveFixture(const std::string& name) { return ReadBytes(OldSaveFixtureFolder() / name); }

// The eight bytes the stream uses for a date-time: the ticks with the kind in the top two bits.
inline std::string EncodedDateTime(int64_t ticks, unsigned kindBits) {
    const uint64_t raw = uint64_t(ticks) | (uint64_t(kindBits) << 62);
    std::string bytes(8, '\0');
    for (int i = 0; i < 8; ++i) bytes[i] = char((raw >> (8 * i)) & 0xFF);
    return bytes;
}

} // namespace orrivex::core::test
