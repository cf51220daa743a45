#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

namespace Brennik::Engine {

/// The inside of a baked figure, sampled on a grid: what a soft body's particles are made from.
struct LatticeData {
    float spacing = 0.125f;
    std::vector<glm::vec3> points;
    std::vector<uint8_t> areas;                  // for each point, an index into `areaNames`
    std::vector<std::string> areaNames;          // Head, Torso, LeftArm, RightArm, LeftLeg, RightLeg, DeadMeat
    std::map<std::string, glm::vec3> landmarks;  // Head, Torso, and Left/Right Shoulder, Hand and Foot
    std::vector<uint16_t> anchors;               // for each vertex of the figure's mesh, the point that it rides on

    std::string ToBytes() const;
    /// Throws when the bytes are not a lattice.
    static LatticeData FromBytes(std::string_view bytes);
};

}  // namespace Brennik::Engine
