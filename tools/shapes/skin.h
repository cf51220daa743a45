#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

namespace Brennik::Shapes {

/// The welded triangles of one surface while they are being worked on.
struct Skin {
    struct Triangle {
        std::array<uint32_t, 3> corners;
        uint32_t region = 0;  // triangles of one region have the same finish
    };

    /// Asks for each edge where to split it, if at all. New points go after the old ones.
    void SplitEdges(const std::function<std::optional<glm::vec3>(uint32_t, uint32_t)>& splitPoint);
    /// Removes the triangles that matter less than `tolerance`, and keeps the borders between regions.
    void Simplify(float tolerance);
    /// Forgets the points that no triangle uses.
    void Compact();

    /// A point of a triangle by the weights of its corners.
    glm::vec3 PointIn(const Triangle& triangle, glm::vec3 weights) const {
        const auto [a, b, c] = triangle.corners;
        return points[a] * weights.x + points[b] * weights.y + points[c] * weights.z;
    }

    std::vector<glm::vec3> points;
    std::vector<Triangle> triangles;

private:
    void Collapse(float tolerance, bool lockBorders);
};

}  // namespace Brennik::Shapes
