#pragma once

#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace Brennik::Engine {

/// With `Premultiplied`, a colour whose alpha is 0 adds light. `DepthOnly` leaves the colours alone.
enum class Blend { Opaque, Premultiplied, DepthOnly };

enum class DepthMode { Off, Test, TestAndWrite };

/// Which triangles are drawn; `Back` serves mirrored objects.
enum class Faces { Both, Front, Back };

/// How triangles reach the picture. The default suits flat, translucent drawing.
struct DrawState {
    Blend blend = Blend::Premultiplied;
    DepthMode depth = DepthMode::Off;
    Faces faces = Faces::Both;
    std::optional<glm::ivec4> clip;  // left, bottom, width and height in pixels

    void Apply() const;
};

/// Sends drawing to the whole of a framebuffer.
void BindFramebuffer(unsigned framebuffer, glm::ivec2 size);
/// Clears the depth of the bound surface, and its colour if one is given.
void ClearSurface(std::optional<glm::vec4> color);

}  // namespace Brennik::Engine
