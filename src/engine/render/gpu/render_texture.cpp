/*
 * Draws pictures off screen: `Bind` directs drawing into a framebuffer, multisampled when more
 * than one sample is asked for, and `Resolve` averages that into the texture that the other
 * methods hand out, copy or read. The buffers are made at the first of these calls and made anew
 * when the sample count changes, which loses the earlier picture. Drawing after a resolve needs
 * another `Bind`, because that alone marks the samples as unresolved.
 */
#include "engine/render/gpu/render_texture.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>

#include <glm/common.hpp>

#include "engine/render/gpu/gpu_texture.h"

namespace Brennik::Engine {
namespace {

/// Puts back the bound framebuffer, so that a texture can be fetched in the middle of other drawing.
class KeptBinding {
public:
    KeptBinding() { glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer); }
    // This sets both the draw and the read binding to the framebuffer that was bound for drawing.
    ~KeptBinding() { glBindFramebuffer(GL_FRAMEBUFFER, framebuffer); }

private:
    GLint framebuffer = 0;
};

void Blit(GLuint from, glm::ivec2 fromSize, GLuint to, glm::ivec2 toSize) {
    // The scissor test would clip the copy too; it stays off afterwards.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    glBlitFramebuffer(0, 0, fromSize.x, fromSize.y, 0, 0, toSize.x, toSize.y, GL_COLOR_BUFFER_BIT,
                      fromSize == toSize ? GL_NEAREST : GL_LINEAR);
}

GLuint MakeRenderbuffer(GLenum format, glm::ivec2 size, int samples) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    GLuint buffer = 0;
    glGenRenderbuffers(1, &buffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    // A card that offers 4 samples gives 4 when 8 are asked for; 0 means plain storage without
    // multisampling.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? std::min(samples, most) : 0, format, size.x,
                                     size.y);
    return buffer;
}

/// Every picture clears its depth before it draws and needs it no longer afterwards, so pictures of one size and
/// sampling share one, which saves a screen's worth of memory for each picture beside the screen's own.
class SharedDepth {
public:
    static std::shared_ptr<SharedDepth> For(glm::ivec2 size, int samples) {
        // Weak pointers leave the ownership to the `Buffers` that use a depth. The last of them to
        // go deletes it, and a later call drops the expired entry.
        static std::map<std::tuple<int, int, int>, std::weak_ptr<SharedDepth>> all;
        std::erase_if(all, [](const auto& entry) { return entry.second.expired(); });
        std::weak_ptr<SharedDepth>& slot = all[{size.x, size.y, samples}];
        std::shared_ptr<SharedDepth> depth = slot.lock();
        if (!depth) slot = depth = std::make_shared<SharedDepth>(MakeRenderbuffer(GL_DEPTH_COMPONENT24, size, samples));
        return depth;
    }

    explicit SharedDepth(GLuint id) : id(id) {}
    ~SharedDepth() { glDeleteRenderbuffers(1, &id); }
    SharedDepth(const SharedDepth&) = delete;
    SharedDepth& operator=(const SharedDepth&) = delete;

    const GLuint id;
};

}  // namespace

struct RenderTexture::Buffers {
    // The texture starts out as zeros, so a picture that nothing was drawn into is transparent.
    // `samples` keeps the count as asked, not as the card limits it, so that `Bind` doesn't
    // rebuild for the same request.
    Buffers(glm::ivec2 size, int samples)
        : texture(size, std::vector<uint32_t>(static_cast<size_t>(size.x) * size.y).data()),
          samples(samples),
          depth(SharedDepth::For(size, samples)) {
        const KeptBinding kept;
        glGenFramebuffers(1, &resolved);
        glBindFramebuffer(GL_FRAMEBUFFER, resolved);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.Id(), 0);
        if (samples > 1) {
            glGenFramebuffers(1, &multisampled);
            glBindFramebuffer(GL_FRAMEBUFFER, multisampled);
            color = MakeRenderbuffer(GL_RGBA8, size, samples);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        }
        // Depth goes to the framebuffer bound last, the one that is drawn into; beside a
        // multisampled one, `resolved` only receives copies.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth->id);
    }

    ~Buffers() {
        glDeleteFramebuffers(1, &resolved);
        glDeleteFramebuffers(1, &multisampled);
        glDeleteRenderbuffers(1, &color);
    }

    GpuTexture texture;
    int samples;
    std::shared_ptr<SharedDepth> depth;
    GLuint resolved = 0;
    GLuint multisampled = 0;
    GLuint color = 0;
};

RenderTexture::RenderTexture(glm::ivec2 size) : size(glm::max(size, 1)) {}

RenderTexture::~RenderTexture() = default;

void RenderTexture::Bind(int samples) {
    if (!buffers || buffers->samples != samples) buffers = std::make_unique<Buffers>(size, samples);
    unresolved = samples > 1;
    glBindFramebuffer(GL_FRAMEBUFFER, unresolved ? buffers->multisampled : buffers->resolved);
    glViewport(0, 0, size.x, size.y);
}

// The reference lasts until a `Bind` with another sample count replaces the buffers.
const GpuTexture& RenderTexture::Gpu() {
    Resolve();
    return buffers->texture;
}

void RenderTexture::CopyTo(unsigned framebuffer, glm::ivec2 framebufferSize) {
    Resolve();
    const KeptBinding kept;
    Blit(buffers->resolved, size, framebuffer, framebufferSize);
}

std::vector<uint8_t> RenderTexture::ReadPixels() {
    Resolve();
    const KeptBinding kept;
    std::vector<uint8_t> pixels(static_cast<size_t>(size.x) * size.y * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, buffers->resolved);
    // Four bytes a pixel suit the default pack alignment of 4, so the rows follow each other
    // without gaps.
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

void RenderTexture::Resolve() {
    // A picture that was never bound still gets its texture here, so callers can count on
    // `buffers`.
    if (!buffers) buffers = std::make_unique<Buffers>(size, 1);
    if (!unresolved) return;
    const KeptBinding kept;
    Blit(buffers->multisampled, size, buffers->resolved, size);
    unresolved = false;
}

}  // namespace Brennik::Engine
