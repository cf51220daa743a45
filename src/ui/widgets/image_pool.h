#pragma once

#include "engine/canvas/image.h"
#include "framework/pools/component_pool.h"

namespace Brennik::Tolvik {

/// Lends out copies of an image, such as the stars of a result screen.
class ImagePool final : public Pools::ComponentPool<Image> {};

}  // namespace Brennik::Tolvik
