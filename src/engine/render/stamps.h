#pragma once

#include "engine/core/enumeration.h"

namespace Brennik::Engine {

class GpuTexture;

/// The built-in pictures of particles and lines. `Band` and `Beam` are the same all along their height.
ENUMERATION(Stamp, Disc, Glow, Ring, Star, Spark, Burst, Puff, Confetti, Streak, Heart, Coin, Plus, Band, Beam)

const GpuTexture& TextureOf(Stamp stamp);

}  // namespace Brennik::Engine
