/*
 * Edits a triangle mesh in place: splits edges, collapses what is too small to matter and drops
 * unused points. Triangles refer to points by index, and the steps treat those indices
 * differently. SplitEdges keeps the old ones valid and appends, while Collapse and Compact
 * renumber, so a list kept by point index must be rebuilt after them.
 */
#include "shapes/skin.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include <meshoptimizer.h>
#include <glm/geometric.hpp>

namespace Brennik::Shapes {

namespace {
// Marks an edge without a split, a vertex without a region and a point not yet moved, so it must
// not occur as a real index or region.
constexpr uint32_t none = ~0u;
}

void Skin::SplitEdges(const std::function<std::optional<glm::vec3>(uint32_t, uint32_t)>& splitPoint) {
    // Only splits are remembered: asking twice about a whole edge is cheaper than a table of them all.
    std::unordered_map<uint64_t, uint32_t> splits;
    const auto key = [](uint32_t a, uint32_t b) { return uint64_t{std::min(a, b)} << 32 | std::max(a, b); };
    std::vector<bool> touched(points.size());
    const auto middleOf = [&](uint32_t a, uint32_t b) {
        // A known split must be reused, or the two triangles at the edge would get separate points
        // and come apart. A whole edge is asked about from both sides, so splitPoint must give the
        // same answer each time.
        if (touched[a] && touched[b])
            if (const auto known = splits.find(key(a, b)); known != splits.end()) return known->second;
        const std::optional<glm::vec3> point = splitPoint(std::min(a, b), std::max(a, b));
        if (!point) return none;
        touched[a] = touched[b] = true;
        points.push_back(*point);
        return splits[key(a, b)] = static_cast<uint32_t>(points.size() - 1);
    };

    std::vector<Triangle> pieces;
    pieces.reserve(triangles.size());
    for (auto [corners, region] : triangles) {
        std::array middles{middleOf(corners[0], corners[1]), middleOf(corners[1], corners[2]),
                           middleOf(corners[2], corners[0])};
        const auto whole = std::ranges::count(middles, none);
        // Turn the triangle until its first edge is split and its last is not.
        while (whole % 3 != 0 && (middles[0] == none || middles[2] != none)) {
            // Both arrays turn together, which keeps the winding and leaves middles[i] between
            // corners[i] and the next corner. If ab and ca are split, two turns bring the whole
            // edge last.
            std::ranges::rotate(corners, corners.begin() + 1);
            std::ranges::rotate(middles, middles.begin() + 1);
        }
        const auto [a, b, c] = corners;
        const auto [ab, bc, ca] = middles;
        const auto add = [&](std::initializer_list<std::array<uint32_t, 3>> list) {
            for (const auto& piece : list) pieces.push_back({piece, region});
        };
        // With 3, 2, 1 or 0 whole edges the triangle becomes 1, 2, 3 or 4. For one whole edge, the
        // four-sided rest a, ab, bc, c is cut along its shorter diagonal.
        if (whole == 3)
            add({{a, b, c}});
        else if (whole == 2)
            add({{a, ab, c}, {ab, b, c}});
        else if (whole == 0)
            add({{a, ab, ca}, {ab, b, bc}, {ca, bc, c}, {ab, bc, ca}});
        else if (glm::distance(points[a], points[bc]) < glm::distance(points[c], points[ab]))
            add({{ab, b, bc}, {a, ab, bc}, {a, bc, c}});
        else
            add({{ab, b, bc}, {a, ab, c}, {ab, bc, c}});
    }
    triangles = std::move(pieces);
}

void Skin::Simplify(float tolerance) {
    // The eye sees the corners of a colour's outline long before those of a shaded surface.
    const bool hasBorders =
        std::ranges::adjacent_find(triangles, std::not_equal_to{}, &Triangle::region) != triangles.end();
    // Borders may be simplified in this pass, and are locked in the next: a tolerance of 0.04
    // gives 0.01 here, then 0.04.
    if (hasBorders) Collapse(tolerance / 4, false);
    Collapse(tolerance, hasBorders);
}

void Skin::Collapse(float tolerance, bool lockBorders) {
    if (triangles.empty()) return;
    // The simplifier keeps seams, which it knows by vertices that share a position: one for each region at a border.
    // Set a hair apart, they are open borders instead, which it can lock.
    const float hair = lockBorders ? tolerance / 100 : 0;
    struct Vertex {
        glm::vec3 position;
        uint32_t point, region;
    };
    std::vector<Vertex> vertices;
    // These vertices match `points` one to one, so a corner is also the index of its vertex. Twins
    // come after them.
    for (uint32_t point = 0; point < points.size(); ++point) vertices.push_back({points[point], point, none});
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> twins;
    std::vector<uint32_t> indices;
    for (const auto& [corners, region] : triangles) {
        for (uint32_t index : corners) {
            // The first region to reach a point takes its vertex; each further region gets one
            // twin. With a hair of 0.0001, the twin for region 2 moves by 0.0003 along each axis.
            // The + 1 makes a twin for region 0 move as well.
            if (vertices[index].region == none) vertices[index].region = region;
            if (vertices[index].region != region) {
                const auto [twin, isNew] = twins.try_emplace({index, region}, vertices.size());
                if (isNew) vertices.push_back({points[index] + hair * float(region + 1), index, region});
                index = twin->second;
            }
            indices.push_back(index);
        }
    }

    const float* positions = &vertices[0].position.x;
    const float size = meshopt_simplifyScale(positions, vertices.size(), sizeof(Vertex));
    // A target of 0 indices leaves the error as the limit. That error is relative to the size of
    // the mesh, hence the division.
    indices.resize(meshopt_simplify(indices.data(), indices.data(), indices.size(), positions, vertices.size(),
                                    sizeof(Vertex), 0, tolerance / size, lockBorders ? meshopt_SimplifyLockBorder : 0,
                                    nullptr));
    // `point` leads a vertex and its twins back to one point, which welds the regions again and
    // keeps the hair out of the result.
    triangles.clear();
    for (size_t i = 0; i < indices.size(); i += 3) {
        const Vertex &a = vertices[indices[i]], &b = vertices[indices[i + 1]], &c = vertices[indices[i + 2]];
        triangles.push_back({{a.point, b.point, c.point}, a.region});
    }
    Compact();
}

// Numbers the points by first use: corners 7, 2 and 9 of the first triangle become 0, 1 and 2.
void Skin::Compact() {
    std::vector<uint32_t> moved(points.size(), none);
    std::vector<glm::vec3> kept;
    for (Triangle& triangle : triangles) {
        for (uint32_t& corner : triangle.corners) {
            if (moved[corner] == none) {
                moved[corner] = static_cast<uint32_t>(kept.size());
                kept.push_back(points[corner]);
            }
            corner = moved[corner];
        }
    }
    points = std::move(kept);
}

}  // namespace Brennik::Shapes
