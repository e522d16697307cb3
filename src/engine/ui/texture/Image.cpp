/*
 * Stores, fills and copies pixels in one byte buffer. Both ways of building a picture from sizes
 * make the buffer width * height * 4 bytes long, and pixel access computes offsets from the sizes
 * alone, so the length must stay at that value.
 */
#include "engine/ui/texture/Image.h"

#include <algorithm>

namespace orrivex::engine {

Image::Image(int width, int height, Rgba8 fill) : width_(std::max(width, 0)), height_(std::max(height, 0)) {
    pixels_.resize(size_t(width_) * size_t(height_) * 4); // transparent black already
    if (fill != Rgba8{}) Fill(fill);
}

Image Image::FromPixels(int width, int height, std::vector<uint8_t> pixels) {
    Image image;
    image.width_ = std::max(width, 0);
    image.height_ = std::max(height, 0);
    image.pixels_ = std::move(pixels);
    image.pixels_.resize(size_t(image.width_) * size_t(image.height_) * 4);
    return image;
}

Rgba8 Image::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    // Four bytes per pixel, row after row: in a picture 4 wide, (1, 2) starts at byte (2 * 4 + 1)
    // * 4 = 36.
    const uint8_t* p = &pixels_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::Set(int x, int y, Rgba8 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

void Image::Fill(Rgba8 c) {
    for (size_t i = 0; i + 3 < pixels_.size(); i += 4) {
        pixels_[i] = c.r;
        pixels_[i + 1] = c.g;
        pixels_[i + 2] = c.b;
        pixels_[i + 3] = c.a;
    }
}

// Overwrites colour and alpha without blending. A source 4 wide placed at x = -1 gives x0 = 0 and
// x1 = 3 in a picture at least 3 wide, so each row copies 3 pixels starting at source column x0 -
// x = 1.
void Image::Blit(const Image& source, int x, int y) {
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + source.width(), width_), y1 = std::min(y + source.height(), height_);
    if (x0 >= x1 || y0 >= y1) return;
    const size_t rowBytes = size_t(x1 - x0) * 4;
    for (int row = y0; row < y1; ++row) {
        const uint8_t* from = &source.pixels_[(size_t(row - y) * size_t(source.width_) + size_t(x0 - x)) * 4];
        uint8_t* to = &pixels_[(size_t(row) * size_t(width_) + size_t(x0)) * 4];
        std::copy(from, from + rowBytes, to);
    }
}

} // namespace orrivex::engine
