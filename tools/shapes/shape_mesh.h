#pragma once

#include "engine/render/mesh_data.h"
#include "shapes/form.h"

namespace Brennik::Shapes {

struct ShapeMesh {
    Engine::MeshData data;
    std::vector<size_t> surfaceOfVertex;  // indices into the shape's surfaces
};

/// Meshes every surface of a shape, within about its budget of triangles.
ShapeMesh BuildMesh(const Shape& shape);

}  // namespace Brennik::Shapes
