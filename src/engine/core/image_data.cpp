/*
 * Converts pictures between encoded bytes and rows of four-byte pixels, and reshapes those pixels.
 * `Decode` forces four channels whatever the input has, and the other methods rely on that layout.
 * `Resized` and `Halved` return new pictures, while `Paste` and `FlipVertically` change this one
 * in place.
 */
#include "engine/core/image_data.h"

#include <algorithm>
#include <stdexcept>

#include <stb/stb_image.h>
#include <stb/stb_image_resize.h>
#include <stb/stb_image_write.h>

namespace Brennik::Engine {

ImageData ImageData::Decode(std::string_view bytes) {
    int width = 0;
    int height = 0;
    stbi_uc* decoded = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), int(bytes.size()), &width,
                                             &height, {}, 4);
    if (!decoded) throw std::runtime_error("not a picture");
    ImageData image(width, height);
    std::copy_n(decoded, image.pixels.size(), image.pixels.begin());
    stbi_image_free(decoded);
    return image;
}

std::string ImageData::ToPng() const {
    std::string bytes;
    const auto append = [](void* target, void* data, int size) {
        static_cast<std::string*>(target)->append(static_cast<const char*>(data), size);
    };
    // The final 0 is the stride, which tells the encoder that rows follow each other without
    // padding.
    stbi_write_png_to_func(append, &bytes, width, height, 4, pixels.data(), 0);
    return bytes;
}

ImageData ImageData::Resized(int newWidth, int newHeight) const {
    ImageData resized(newWidth, newHeight);
    // Channel 3 is alpha: colours are filtered in linear light and weighted by it, so transparent
    // pixels don't bleed into edges.
    stbir_resize_uint8_srgb(pixels.data(), width, height, 0, resized.pixels.data(), newWidth, newHeight, 0, 4, 3, 0);
    return resized;
}

void ImageData::Paste(const ImageData& source, int x, int y) {
    // Overwrites without blending or clipping, so `source` must fit wholly inside at (`x`, `y`).
    for (int row = 0; row < source.height; ++row) std::copy_n(source.At(0, row), source.width * 4, At(x, y + row));
}

void ImageData::FlipVertically() {
    // With an odd height the middle row stays: of 5 rows, 0 and 1 swap with 4 and 3.
    for (int row = 0; row < height / 2; ++row) {
        std::swap_ranges(At(0, row), At(0, row + 1), At(0, height - 1 - row));
    }
}

ImageData ImageData::Halved() const {
    ImageData half;
    half.width = std::max(width / 2, 1);
    half.height = std::max(height / 2, 1);
    half.pixels = HalvedTexels(pixels, width, height, 4);
    return half;
}

std::vector<uint8_t> HalvedTexels(const std::vector<uint8_t>& texels, int width, int height, int channels) {
    // An odd last column or row is dropped, so 5x3 gives 2x1.
    const int halfWidth = std::max(width / 2, 1);
    const int halfHeight = std::max(height / 2, 1);
    const size_t rowBytes = size_t(width) * channels;
    std::vector<uint8_t> result(size_t(halfWidth) * halfHeight * channels);
    uint8_t* out = result.data();
    for (int y = 0; y < halfHeight; ++y) {
        const uint8_t* upper = texels.data() + size_t(2 * y) * rowBytes;
        // Only a height of 1 lacks a lower row; the upper one then counts twice.
        const uint8_t* lower = upper + (2 * y + 1 < height ? rowBytes : 0);
        for (int x = 0; x < halfWidth; ++x) {
            const size_t left = size_t(2 * x) * channels;
            const size_t right = 2 * x + 1 < width ? left + channels : left;
            // Adding 2 rounds to nearest: 1, 2, 2, 2 give 9 / 4 = 2.
            for (int c = 0; c < channels; ++c)
                *out++ = uint8_t((upper[left + c] + upper[right + c] + lower[left + c] + lower[right + c] + 2) / 4);
        }
    }
    return result;
}

}  // namespace Brennik::Engine
