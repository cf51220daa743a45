#pragma once

#include "engine/softbody/lattice_data.h"
#include "shapes/shape_mesh.h"

namespace Brennik::Shapes {

/// Fills a figure's flesh with grid points and ties its mesh to them. Throws when they do not hang together.
Engine::LatticeData BuildLattice(const Shape& shape, const ShapeMesh& mesh);

}  // namespace Brennik::Shapes
