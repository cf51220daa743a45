#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

namespace Brennik::Engine {

class GpuTexture;

/// A picture that cameras draw into and images show, with premultiplied alpha and its bottom row at v = 0.
/// It takes nothing from the graphics card until it is drawn, so game code may make one at any time.
class RenderTexture {
public:
    explicit RenderTexture(glm::ivec2 size);
    ~RenderTexture();

    glm::ivec2 Size() const { return size; }

    /// Sends drawing here, with that many samples a pixel, until another surface is bound.
    void Bind(int samples = 1);
    const GpuTexture& Gpu();
    /// Stretches the picture over a framebuffer.
    void CopyTo(unsigned framebuffer, glm::ivec2 framebufferSize);
    /// RGBA rows, the bottom one first.
    std::vector<uint8_t> ReadPixels();

private:
    struct Buffers;

    /// Averages the samples drawn since the last call into the texture.
    void Resolve();

    glm::ivec2 size;
    std::unique_ptr<Buffers> buffers;
    bool unresolved = false;
};

}  // namespace Brennik::Engine
