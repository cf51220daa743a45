/*
 * Allocates 2D textures on the graphics card and fills them from tightly packed bytes. The
 * constructor reserves all mipmap levels up front and passes pixels, if it got any, to `Update`,
 * which also refreshes the smaller levels. Uploads and parameter changes go through texture unit
 * 0, so they replace what was bound there.
 */
#include "engine/render/gpu/gpu_texture.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include <glm/common.hpp>

#include "engine/core/image_data.h"

namespace Brennik::Engine {
namespace {

GLenum StorageOf(PixelFormat format) {
    if (format == PixelFormat::Depth) return GL_DEPTH_COMPONENT16;
    return format == PixelFormat::Red ? GL_R8 : GL_RGBA8;
}

}  // namespace

GpuTexture::GpuTexture(glm::ivec2 size, const void* pixels, TextureOptions options) : size(size), options(options) {
    const bool mipmapped = options.filter == TextureFilter::Mipmapped;
    const GLint filter = options.filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    // Halving goes on down to one texel: the longer side of 256 by 64 has a bit width of 9, so
    // there are nine levels, the last of them 1 by 1.
    const int levels = mipmapped ? std::bit_width(static_cast<unsigned>(std::max(size.x, size.y))) : 1;

    glGenTextures(1, &id);
    Bind(0);
    glTexStorage2D(GL_TEXTURE_2D, levels, StorageOf(options.format), size.x, size.y);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmapped ? GL_LINEAR_MIPMAP_LINEAR : filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // A `sampler2DShadow` needs the comparison turned on; it yields the outcome of the test, not
    // the depth.
    if (options.format == PixelFormat::Depth) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    }
    if (pixels) Update({0, 0}, size, pixels);
}

GpuTexture::~GpuTexture() { glDeleteTextures(1, &id); }

void GpuTexture::Update(glm::ivec2 corner, glm::ivec2 extent, const void* pixels) {
    Bind(0);
    // Rows of one-byte pixels may have a length that 4 doesn't divide, and the default alignment
    // would then skip bytes between them.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLenum layout = options.format == PixelFormat::Red ? GL_RED : GL_RGBA;
    glTexSubImage2D(GL_TEXTURE_2D, 0, corner.x, corner.y, extent.x, extent.y, layout, GL_UNSIGNED_BYTE, pixels);
    if (options.filter != TextureFilter::Mipmapped) return;
    if (corner != glm::ivec2(0) || extent != size) return glGenerateMipmap(GL_TEXTURE_2D);
    // A software renderer draws every level of its own mipmaps as a picture apart, and holds on to what it gathered
    // for each of them; halving on the processor costs no more and holds nothing.
    const int channels = options.format == PixelFormat::Red ? 1 : 4;
    const auto* bytes = static_cast<const uint8_t*>(pixels);
    std::vector<uint8_t> level(bytes, bytes + size_t(size.x) * size.y * channels);
    glm::ivec2 levelSize = size;
    // A 5 by 3 picture gives 2 by 1 and then 1 by 1, levels 1 and 2 of the three reserved; a side
    // that has reached 1 stays there.
    for (int index = 1; levelSize != glm::ivec2(1); ++index) {
        level = HalvedTexels(level, levelSize.x, levelSize.y, channels);
        levelSize = glm::max(levelSize / 2, 1);
        glTexSubImage2D(GL_TEXTURE_2D, index, 0, 0, levelSize.x, levelSize.y, layout, GL_UNSIGNED_BYTE, level.data());
    }
}

void GpuTexture::SkipMipmaps(bool skip) const {
    if (options.filter != TextureFilter::Mipmapped) return;
    Bind(0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, skip ? GL_LINEAR : GL_LINEAR_MIPMAP_LINEAR);
}

void GpuTexture::Bind(int unit) const {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, id);
}

}  // namespace Brennik::Engine
