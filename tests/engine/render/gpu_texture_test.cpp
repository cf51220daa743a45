/*
 * Uploads a small texture with mipmaps and reads the smaller levels back through a framebuffer to
 * compare their texels with worked-out means. It needs a graphics context, so RequireGraphics
 * comes before the first GL call.
 */
#include "engine/render/gpu/gpu_texture.h"

#include <GLES3/gl3.h>

#include <array>
#include <vector>

#include "engine/device/window.h"
#include "support/world_test.h"

namespace Brennik {
namespace {

class GpuTextureTest : public WorldTest {
protected:
    /// The texels of one mipmap level.
    static std::vector<uint8_t> Level(const GpuTexture& texture, int level, glm::ivec2 size) {
        GLuint framebuffer = 0;
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.Id(), level);
        std::vector<uint8_t> texels(size_t(size.x) * size.y * 4);
        glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        // Unbinds the temporary framebuffer, so that later drawing goes to the default one.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer);
        return texels;
    }
};

TEST_F(GpuTextureTest, EachMipmapLevelIsTheMeanOfTheOneAbove) {
    Window::RequireGraphics();
    // Black and white columns, and a grey last column that a halving of five leaves out.
    std::vector<uint8_t> texels;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 5; ++x) {
            const uint8_t value = x == 4 ? 128 : x % 2 ? 255 : 0;
            texels.insert(texels.end(), {value, value, value, 255});
        }
    }
    const GpuTexture texture({5, 4}, texels.data(), {.filter = TextureFilter::Mipmapped});

    const std::vector<uint8_t> half = Level(texture, 1, {2, 2});
    const std::vector<uint8_t> last = Level(texture, 2, {1, 1});
    // Each texel averages a black and a white column: 127.5, rounded to 128. Picking a single
    // texel instead would give 0 or 255.
    for (size_t i = 0; i < half.size(); i += 4) EXPECT_EQ(half[i], 128) << i;
    EXPECT_EQ(last[0], 128);
    EXPECT_EQ(last[3], 255);
}

}  // namespace
}  // namespace Brennik
