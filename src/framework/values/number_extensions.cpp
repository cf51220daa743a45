/*
 * Writes a number in units of `size`, with fewer decimals the larger it is.
 */
#include "framework/values/number_extensions.h"

#include <cmath>

#include <fmt/core.h>

namespace Brennik::Tolvik::NumberExtensions {

std::string GetRounded(float value, int size, std::string_view prefix) {
    const double units = double(value) / size;
    // 12345 by 1000 is 12.345, so a scale of 10 gives 12.3.
    const double scale = units < 10 ? 100 : units < 100 ? 10 : 1;
    return fmt::format("{}{}", std::nearbyint(value * scale / size) / scale, prefix);
}

}  // namespace Brennik::Tolvik::NumberExtensions
