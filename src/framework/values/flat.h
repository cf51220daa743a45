#pragma once

#include "engine/core/math.h"

namespace Brennik::Tolvik {

/// The vector without its vertical part.
constexpr Vec3 Flat(Vec3 vector) { return {vector.x, 0, vector.z}; }

}  // namespace Brennik::Tolvik
