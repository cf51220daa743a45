#pragma once

#include "engine/core/image_data.h"

namespace Brennik::Engine {

class Camera;

/// What a camera sees, as a picture with straight alpha, whatever its target and the quality level.
ImageData Photograph(Camera& camera, int width, int height);

}  // namespace Brennik::Engine
