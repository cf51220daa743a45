#pragma once

#include "engine/render/mesh_data.h"
#include "engine/softbody/lattice_data.h"
#include "shapes/form.h"

namespace Brennik::Shapes {

/// Fills a figure's flesh with grid points and ties its mesh to them. Throws when they do not hang together.
Engine::LatticeData BuildLattice(const Shape& shape, const Engine::MeshData& mesh);

}  // namespace Brennik::Shapes
