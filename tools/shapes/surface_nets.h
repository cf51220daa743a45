#pragma once

#include "shapes/form.h"
#include "shapes/skin.h"

namespace Brennik::Shapes {

/// The surface of a form, with one point in each grid cell that it crosses.
/// See Gibson, "Constrained Elastic Surface Nets" (1998).
Skin SurfaceNets(const Form& form, float cell);

}  // namespace Brennik::Shapes
