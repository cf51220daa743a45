/*
 * Keeps a picture in main memory and makes GPU textures from it on demand. The bytes stay top row
 * first with plain alpha, which is what Pixel reads and PaintImage writes. Gpu and GpuTable each
 * upload a copy converted by ToGpuPixels at their first call and return the same texture
 * afterwards.
 */
#include "engine/render/texture.h"

#include "engine/render/gpu/gpu_texture.h"
#include "engine/scene/content.h"

namespace Brennik::Engine {

Texture::Texture(ImageData image) : image(std::move(image)) {}

Texture::~Texture() = default;

std::unique_ptr<Texture> Texture::LoadBaked(const std::string& path) {
    return std::make_unique<Texture>(ImageData::Decode(Content::ReadBytes(path + ".png")));
}

Color Texture::Pixel(int x, int y) const {
    // Rows are stored from the top: with a height of 64, y = 0 reads row 63. The image must have
    // at least one pixel, or the clamp has no valid range.
    const int row = image.height - 1 - std::clamp(y, 0, image.height - 1);
    const uint8_t* pixel = image.At(std::clamp(x, 0, image.width - 1), row);
    return Color::FromBytes(pixel[0], pixel[1], pixel[2], pixel[3]);
}

// A uv of 1 lands one past the last pixel, and Pixel brings it back.
Color Texture::Sample(Vec2 uv) const { return Pixel(TruncateToInt(uv.x * Size().x), TruncateToInt(uv.y * Size().y)); }

const GpuTexture& Texture::Gpu() const {
    if (!picture) {
        const TextureOptions options{.filter = TextureFilter::Mipmapped};
        picture = std::make_unique<GpuTexture>(Size(), ToGpuPixels(image).data(), options);
    }
    return *picture;
}

const GpuTexture& Texture::GpuTable() const {
    if (!table) {
        const TextureOptions options{.filter = TextureFilter::Nearest};
        table = std::make_unique<GpuTexture>(Size(), ToGpuPixels(image).data(), options);
    }
    return *table;
}

ImageData PaintImage(int side, const std::function<Vec4(Vec2)>& colorAt) {
    ImageData image(side, side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const Vec4 color = colorAt((Vec2(x, side - 1 - y) + 0.5f) / float(side));
            for (int i = 0; i < 4; ++i) image.At(x, y)[i] = uint8_t(Clamp01(color[i]) * 255 + 0.5f);
        }
    }
    return image;
}

std::vector<uint8_t> ToGpuPixels(ImageData image) {
    image.FlipVertically();
    std::vector<uint8_t>& bytes = image.pixels;
    for (size_t pixel = 0; pixel < bytes.size(); pixel += 4) {
        // Adding 127 rounds to the nearest: 201 at alpha 128 gives 101, not 100.
        for (size_t i = pixel; i < pixel + 3; ++i) bytes[i] = uint8_t((bytes[i] * bytes[pixel + 3] + 127) / 255);
    }
    // `bytes` is a reference, so without the move the pixels would be copied.
    return std::move(bytes);
}

}  // namespace Brennik::Engine
