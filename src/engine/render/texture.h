#pragma once

#include <functional>

#include "engine/core/image_data.h"
#include "engine/scene/asset.h"

namespace Brennik::Engine {

class GpuTexture;

/// A baked PNG, such as "textures/palette", that both the game and the graphics card can read.
class Texture : public Asset {
public:
    explicit Texture(ImageData image);
    ~Texture() override;

    static std::unique_ptr<Texture> LoadBaked(const std::string& path);

    Vec2 Size() const { return Vec2(image.width, image.height); }
    /// Counted from the bottom left; a place outside gives the nearest pixel.
    Color Pixel(int x, int y) const;
    /// The pixel at a place from 0 to 1 on both axes.
    Color Sample(Vec2 uv) const;
    /// Premultiplied, with the bottom row at v = 0.
    const GpuTexture& Gpu() const;
    /// The same unfiltered, which a software renderer reads much faster: for a fine lookup table.
    const GpuTexture& GpuTable() const;

private:
    ImageData image;
    mutable std::unique_ptr<GpuTexture> picture;
    mutable std::unique_ptr<GpuTexture> table;
};

/// A square picture from the colour at each pixel's centre, in 0 to 1 from the bottom left.
ImageData PaintImage(int side, const std::function<Vec4(Vec2)>& colorAt);
/// Premultiplied, with the bottom row first.
std::vector<uint8_t> ToGpuPixels(ImageData image);

}  // namespace Brennik::Engine
