#pragma once

#include "engine/render/mesh_data.h"
#include "shapes/form.h"

namespace Brennik::Shapes {

/// Meshes every surface of a shape, within about its budget of triangles.
Engine::MeshData BuildMesh(const Shape& shape);

}  // namespace Brennik::Shapes
