#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec2.hpp>

namespace Brennik::Engine {

/// For each pixel, how many pixels it lies outside the shape that `coverage` shows; negative inside.
/// See Felzenszwalb and Huttenlocher, "Distance Transforms of Sampled Functions" (2012).
std::vector<float> SignedDistances(std::span<const uint8_t> coverage, glm::ivec2 size);

}  // namespace Brennik::Engine
