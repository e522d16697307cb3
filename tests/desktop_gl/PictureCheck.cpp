/*
 * Loads PNGs as four-byte pixels and measures them by colour buckets and by sharp brightness steps
 * along each row.
 */
#include "desktop_gl/PictureCheck.h"

#include <stb/stb_image.h>

#include <cstdlib>
#include <unordered_set>

namespace orrivex::desktop::test {

Picture LoadPng(const std::filesystem::path& file, std::string& error) {
    Picture p;
    int channels = 0;
    // Asking for four channels makes the buffer width * height * 4 bytes whatever the file holds.
    unsigned char* data = stbi_load(file.c_str(), &p.width, &p.height, &channels, 4);
    if (!data) {
        error = "cannot read " + file.string() + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown");
        p.width = p.height = 0;
        return p;
    }
    p.rgba.assign(data, data + size_t(p.width) * size_t(p.height) * 4);
    stbi_image_free(data);
    return p;
}

int DistinctColours(const Picture& p) {
    std::unordered_set<uint32_t> seen;
    // Keeps the top four bits per channel, so 90 and 95 both land in bucket 5 while 96 lands in 6;
    // alpha is ignored.
    for (size_t i = 0; i + 3 < p.rgba.size(); i += 4)
        seen.insert(uint32_t(p.rgba[i] >> 4) << 8 | uint32_t(p.rgba[i + 1] >> 4) << 4 | uint32_t(p.rgba[i + 2] >> 4));
    return int(seen.size());
}

int TextLikeRows(const Picture& p) {
    auto luma = [&](int x, int y) {
        const uint8_t* px = &p.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4];
        return (299 * px[0] + 587 * px[1] + 114 * px[2]) / 1000;
    };
    int rows = 0;
    for (int y = 0; y < p.height; ++y) {
        // Sharp edges within a short stretch of the row: letters put several in a few dozen pixels.
        std::vector<int> edges;
        for (int x = 1; x < p.width; ++x)
            if (std::abs(luma(x, y) - luma(x - 1, y)) > 70) edges.push_back(x);
        bool dense = false;
        // Looks for eight edges within 60 pixels: edges at 10, 15 and so on to 45 span 35 and
        // count. Writing i + 7 < size avoids unsigned underflow on rows with fewer edges.
        for (size_t i = 0; i + 7 < edges.size() && !dense; ++i) dense = edges[i + 7] - edges[i] <= 60;
        if (dense) ++rows;
    }
    return rows;
}

} // namespace orrivex::desktop::test
