#include "shapes/shape_mesh.h"

#include <stdexcept>

#include <meshoptimizer.h>

#include "shapes/surface.h"

namespace Brennik::Shapes {

using Engine::MeshData, Engine::MeshVertex;

namespace {

constexpr float finestTolerance = 0.0005f;  // as a share of the shape's size
constexpr float longestFleshEdge = 0.16f;   // skin can bend only where it has vertices

void SimplifyToBudget(std::vector<Surface>& surfaces, float tolerance, float budget) {
    for (int attempt = 0; attempt < 4; ++attempt) {
        float count = 0;
        for (Surface& surface : surfaces) {
            surface.Simplify(tolerance);
            count += static_cast<float>(surface.TriangleCount());
        }
        if (count <= budget) return;
        // On a curved surface, the number of triangles is inversely proportional to their error.
        tolerance *= std::min(count / budget * 1.12f, 2.0f);
    }
}

/// Appends triangles, of which equal corners become one vertex.
void Weld(const std::vector<MeshVertex>& corners, MeshData& mesh) {
    if (corners.empty()) return;
    std::vector<uint32_t> indices(corners.size());
    const size_t count = meshopt_generateVertexRemap(indices.data(), nullptr, corners.size(), corners.data(),
                                                     corners.size(), sizeof(MeshVertex));
    const auto first = static_cast<uint32_t>(mesh.vertices.size());
    mesh.vertices.resize(first + count);
    for (size_t corner = 0; corner < corners.size(); ++corner) mesh.vertices[first + indices[corner]] = corners[corner];
    meshopt_optimizeVertexCache(indices.data(), indices.data(), indices.size(), count);
    for (const uint32_t index : indices) mesh.indices.push_back(first + index);
}

}  // namespace

ShapeMesh BuildMesh(const Shape& shape) {
    Extent whole;
    for (const Form& form : shape.surfaces) whole.Add(form.extent);
    const float size = whole.Longest();

    std::vector<Surface> surfaces;
    for (const Form& form : shape.surfaces) surfaces.emplace_back(form, shape, size);
    // Refining puts some triangles back.
    SimplifyToBudget(surfaces, size * finestTolerance, static_cast<float>(shape.triangles) * 0.85f);

    ShapeMesh mesh;
    for (size_t index = 0; index < surfaces.size(); ++index) {
        surfaces[index].Refine(shape.flesh.empty() ? 2 * size : longestFleshEdge);
        Weld(surfaces[index].Corners(), mesh.data);
        mesh.surfaceOfVertex.resize(mesh.data.vertices.size(), index);
    }
    if (mesh.data.indices.empty()) throw std::runtime_error("nothing of the shape is left to see");
    return mesh;
}

}  // namespace Brennik::Shapes
