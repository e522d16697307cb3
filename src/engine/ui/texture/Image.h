// A picture in memory: width x height pixels of straight-alpha RGBA8, rows stored top row first.
// Procedural art, the glyph cache and sprite atlases all produce these; the renderer uploads them.
#pragma once

#include <cstdint>
#include <vector>

namespace orrivex::engine {

struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba8&) const = default;
};

class Image {
public:
    Image() = default;
    // Sizes below zero are taken as zero.
    Image(int width, int height, Rgba8 fill = {});
    // Takes over `pixels` (width * height * 4 bytes, row 0 at the top) without copying them; a buffer
    // of another size is cut or padded with transparent black.
    static Image FromPixels(int width, int height, std::vector<uint8_t> pixels);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    // width * height * 4 bytes, row 0 at the top.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    std::vector<uint8_t>& pixels() { return pixels_; }

    // Reads outside the picture give transparent black; writes outside are dropped.
    Rgba8 At(int x, int y) const;
    void Set(int x, int y, Rgba8 c);
    void Fill(Rgba8 c);
    // Copies `source` with its top-left corner at (x, y), clipped to this picture.
    void Blit(const Image& source, int x, int y);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};

} // namespace orrivex::engine
