#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/namespace.h"

namespace Brennik::Engine {

/// A picture in memory: RGBA bytes, top row first.
struct ImageData {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    ImageData() = default;
    /// Transparent black.
    ImageData(int width, int height) : width(width), height(height), pixels(size_t(width) * height * 4) {}

    /// Reads a PNG or a JPEG; throws for anything else.
    static ImageData Decode(std::string_view bytes);
    std::string ToPng() const;

    uint8_t* At(int x, int y) { return &pixels[(size_t(y) * width + x) * 4]; }
    const uint8_t* At(int x, int y) const { return &pixels[(size_t(y) * width + x) * 4]; }
    ImageData Resized(int newWidth, int newHeight) const;
    /// The next mipmap level down, of premultiplied pixels.
    ImageData Halved() const;
    /// Copies `source`, which must fit, with its top left corner there.
    void Paste(const ImageData& source, int x, int y);
    void FlipVertically();
};

/// The next mipmap level down of texels of `channels` bytes each, top row first: each texel the mean of the two by two
/// above it, an odd last row or column aside.
std::vector<uint8_t> HalvedTexels(const std::vector<uint8_t>& texels, int width, int height, int channels);

}  // namespace Brennik::Engine
