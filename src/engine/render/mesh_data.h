#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

namespace Brennik::Engine {

struct MeshVertex {
    glm::vec3 position{0};
    glm::vec3 normal{0};
    std::array<uint8_t, 3> color{255, 255, 255};  // sRGB
    uint8_t occlusion = 255;                      // 255 is open sky
    uint8_t gloss = 0;                            // 0 is matte, 255 a wet sweet
    uint8_t paint = 255;                          // how far a model's tint recolours it; 0 for eyes and buckles
    uint8_t glow = 0;                             // 255 ignores the light
    uint8_t unused = 0;
};

/// The triangles of a baked shape. Seen from outside, `cross(b - a, c - a)` points at the viewer.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;

    std::string ToBytes() const;
    /// Throws when the bytes are not a mesh.
    static MeshData FromBytes(std::string_view bytes);
};

}  // namespace Brennik::Engine
