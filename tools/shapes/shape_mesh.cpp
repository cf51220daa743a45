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

MeshData Weld(const std::vector<MeshVertex>& corners) {
    MeshData mesh;
    mesh.indices.resize(corners.size());
    mesh.vertices.resize(meshopt_generateVertexRemap(mesh.indices.data(), nullptr, corners.size(), corners.data(),
                                                     corners.size(), sizeof(MeshVertex)));
    for (size_t corner = 0; corner < corners.size(); ++corner) mesh.vertices[mesh.indices[corner]] = corners[corner];
    meshopt_optimizeVertexCache(mesh.indices.data(), mesh.indices.data(), mesh.indices.size(), mesh.vertices.size());
    return mesh;
}

}  // namespace

MeshData BuildMesh(const Shape& shape) {
    Extent whole;
    for (const Form& form : shape.surfaces) whole.Add(form.extent);
    const float size = whole.Longest();

    std::vector<Surface> surfaces;
    for (const Form& form : shape.surfaces) surfaces.emplace_back(form, shape, size);
    // Refining puts some triangles back.
    SimplifyToBudget(surfaces, size * finestTolerance, static_cast<float>(shape.triangles) * 0.85f);

    std::vector<MeshVertex> corners;
    for (Surface& surface : surfaces) {
        surface.Refine(shape.flesh.empty() ? 2 * size : longestFleshEdge);
        surface.Emit(corners);
    }
    if (corners.empty()) throw std::runtime_error("nothing of the shape is left to see");
    return Weld(corners);
}

}  // namespace Brennik::Shapes
