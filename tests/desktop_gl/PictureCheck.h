// Reading screenshots back for tests: a PNG loader and a few facts about a picture that tell a real
// frame from a failed one (blank, one flat colour) and whether text was drawn in it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace orrivex::desktop::test {

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba; // rows top first
    bool empty() const { return width == 0 || height == 0; }
};

Picture LoadPng(const std::filesystem::path& file, std::string& error);

// Colours in the picture, counting each 4-bit-per-channel bucket once.
int DistinctColours(const Picture& p);

// Rows that cross many sharp light-dark edges close together, as a line of letters does. Panel and
// object outlines cross a row only a few times, and widely apart.
int TextLikeRows(const Picture& p);

} // namespace orrivex::desktop::test
