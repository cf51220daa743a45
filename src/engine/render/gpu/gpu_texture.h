#pragma once

#include <glm/vec2.hpp>

namespace Brennik::Engine {

/// `Red` is one byte a pixel; `Depth` is read through a `sampler2DShadow`.
enum class PixelFormat { Rgba, Red, Depth };

/// `Mipmapped` is for pictures that are drawn much smaller than they are.
enum class TextureFilter { Nearest, Linear, Mipmapped };

struct TextureOptions {
    PixelFormat format = PixelFormat::Rgba;
    TextureFilter filter = TextureFilter::Linear;
    bool repeat = false;
};

/// Pixels on the graphics card. The first row given is at v = 0.
class GpuTexture {
public:
    /// `pixels` are tightly packed rows, or null to leave the texture undefined.
    GpuTexture(glm::ivec2 size, const void* pixels, TextureOptions options = {});
    ~GpuTexture();
    GpuTexture(const GpuTexture&) = delete;
    GpuTexture& operator=(const GpuTexture&) = delete;

    void Update(glm::ivec2 corner, glm::ivec2 extent, const void* pixels);
    void Bind(int unit) const;
    /// Leaves a mipmapped texture's smaller levels out of the draws that follow, or takes them in again.
    void SkipMipmaps(bool skip) const;

    glm::ivec2 Size() const { return size; }
    unsigned Id() const { return id; }

private:
    unsigned id = 0;
    glm::ivec2 size;
    TextureOptions options;
};

}  // namespace Brennik::Engine
