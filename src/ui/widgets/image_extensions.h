#pragma once

#include "engine/canvas/image.h"

namespace Brennik::Tolvik::ImageExtensions {

/// Scales an image down, never up, until its picture fits a square of that size.
inline void MaxWidth(Image& image, float size) {
    const float longest = std::max(image.NativeSize().x, image.NativeSize().y);
    if (size < longest) image.Owner()->SetLocalScale(Vec3(size / longest));
}

}  // namespace Brennik::Tolvik::ImageExtensions
