#include "engine/render/passes/shadow_map.h"

#include <GLES3/gl3.h>

#include <glm/ext/matrix_clip_space.hpp>

#include "engine/render/gpu/draw_state.h"

namespace Brennik::Engine {
namespace {

constexpr float DepthInRadii = 2;  // on either side of the centre, so that tall things outside still cast

}  // namespace

ShadowMap::ShadowMap(int side) : texture(glm::ivec2(side), nullptr, {.format = PixelFormat::Depth}) {
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture.Id(), 0);
}

ShadowMap::~ShadowMap() { glDeleteFramebuffers(1, &framebuffer); }

void ShadowMap::Begin(Vec3 center, float radius, float nearPlane, Quat sunRotation) {
    texelSize = 2 * radius / float(Side());
    // Moving in whole pixels keeps the edges of shadows still under a light that follows something.
    const Vec3 snapped = sunRotation * (glm::round(glm::conjugate(sunRotation) * center / texelSize) * texelSize);
    viewProjection =
        glm::orthoLH_NO(-radius, radius, -radius, radius, nearPlane - radius * DepthInRadii, radius * DepthInRadii) *
        glm::inverse(Compose(snapped, sunRotation, Vec3(1)));
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, Side(), Side());
    ClearSurface(std::nullopt);
}

Mat4 ShadowMap::Lookup(float biasInTexels) const {
    const float bias = biasInTexels / (DepthInRadii * float(Side()));
    return Compose({0.5f, 0.5f, 0.5f - bias}, Quat(), Vec3(0.5f)) * viewProjection;
}

}  // namespace Brennik::Engine
