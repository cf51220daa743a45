/*
 * Translates a `DrawState` into OpenGL calls, and binds and clears surfaces. `Apply` sets each
 * switch whether or not it changed, so a draw does not inherit settings from the one before.
 */
#include "engine/render/gpu/draw_state.h"

#include <GLES3/gl3.h>

namespace Brennik::Engine {
namespace {

void Switch(GLenum feature, bool on) { on ? glEnable(feature) : glDisable(feature); }

}  // namespace

void DrawState::Apply() const {
    const bool paints = blend != Blend::DepthOnly;
    glColorMask(paints, paints, paints, paints);
    Switch(GL_BLEND, blend == Blend::Premultiplied);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    // With the test off, OpenGL writes no depth either, whatever the mask says.
    Switch(GL_DEPTH_TEST, depth != DepthMode::Off);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(depth == DepthMode::TestAndWrite);

    Switch(GL_CULL_FACE, faces != Faces::Both);
    glFrontFace(faces == Faces::Back ? GL_CCW : GL_CW);

    Switch(GL_SCISSOR_TEST, clip.has_value());
    if (clip) glScissor(clip->x, clip->y, clip->z, clip->w);
}

void BindFramebuffer(unsigned framebuffer, glm::ivec2 size) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, size.x, size.y);
}

void ClearSurface(std::optional<glm::vec4> color) {
    // Clearing obeys the write masks and the scissor, so a leftover clip or masked depth would
    // leave part of the surface uncleared.
    DrawState{.blend = Blend::Opaque, .depth = DepthMode::TestAndWrite}.Apply();
    if (color) glClearColor(color->r, color->g, color->b, color->a);
    glClear(GL_DEPTH_BUFFER_BIT | (color ? GL_COLOR_BUFFER_BIT : 0));
}

}  // namespace Brennik::Engine
