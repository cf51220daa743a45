/*
 * Mixes colours and names fixed ones. The named colours come in two forms: text that goes into a
 * rich-text tag, and channel values for drawing. The last two lists hold one palette in both
 * forms, so a change to a colour has to be made in each of them.
 */
#pragma once

#include <string_view>

#include "engine/core/color.h"

namespace Brennik {

namespace ColorExtension {
// Undoes the squaring in Add, alpha included. Mixing a channel of 1 with one of 0 gives the root
// of 0.5, about 0.71, where a plain average would give 0.5. A negative channel would give NaN.
inline Color Sqrt(Color color) {
    return {std::sqrt(color.r), std::sqrt(color.g), std::sqrt(color.b), std::sqrt(color.a)};
}
/// Mixes in squared space, which keeps the mix as bright as its parts.
inline Color Add(Color a, Color b) { return Sqrt((a * a + b * b) * 0.5f); }
}  // namespace ColorExtension

/// Basic colours for rich-text tags.
namespace ColorHex {
// Two hex digits each for red, green, blue and alpha; the closing ff makes them opaque.
inline constexpr std::string_view Aqua = "#00ffffff", Black = "#000000ff", Blue = "#0000ffff", Brown = "#a52a2aff",
                                  Cyan = "#00ffffff", Darkblue = "#0000a0ff", Fuchsia = "#ff00ffff",
                                  Green = "#008000ff", Grey = "#808080ff", Lightblue = "#add8e6ff", Lime = "#00ff00ff",
                                  Magenta = "#ff00ffff", Maroon = "#800000ff", Navy = "#000080ff", Olive = "#808000ff",
                                  Orange = "#ffa500ff", Purple = "#800080ff", Red = "#ff0000ff", Silver = "#c0c0c0ff",
                                  Teal = "#008080ff", White = "#ffffffff", Yellow = "#ffff00ff";
}

/// The colours of gizmos.
namespace FancyColor {
// Each channel is the hex byte below divided by 255: Turquoise has 1a, which is 26, and 26 / 255
// is 0.102. Alpha is left to the default of Color.
inline constexpr Color Turquoise{0.102f, 0.737f, 0.612f}, GreenSea{0.086f, 0.627f, 0.522f},
    Emerald{0.18f, 0.8f, 0.443f}, Nephritis{0.153f, 0.682f, 0.376f}, PeterRiver{0.204f, 0.596f, 0.859f},
    BelizeBlue{0.161f, 0.502f, 0.725f}, Amethyst{0.608f, 0.349f, 0.714f}, Wizteria{0.557f, 0.267f, 0.678f},
    WetAsphalt{0.204f, 0.286f, 0.369f}, MidnightBlue{0.173f, 0.243f, 0.314f}, SunFlower{0.945f, 0.769f, 0.059f},
    Orange{0.953f, 0.612f, 0.071f}, Carrot{0.902f, 0.494f, 0.133f}, Pumpkin{0.827f, 0.329f, 0},
    Alizarin{0.906f, 0.298f, 0.235f}, Pomegranate{0.753f, 0.224f, 0.169f}, Clouds{0.925f, 0.941f, 0.945f},
    Silver{0.741f, 0.765f, 0.78f}, Concrete{0.584f, 0.647f, 0.651f}, Asbestos{0.498f, 0.549f, 0.553f};
}

/// The same, for rich-text tags.
namespace FancyColorHex {
// Six digits, without the alpha pair that ColorHex has.
inline constexpr std::string_view Turquoise = "#1abc9c", GreenSea = "#16a085", Emerald = "#2ecc71",
                                  Nephritis = "#27ae60", PeterRiver = "#3498db", BelizeBlue = "#2980b9",
                                  Amethyst = "#9b59b6", Wizteria = "#8e44ad", WetAsphalt = "#34495e",
                                  MidnightBlue = "#2c3e50", SunFlower = "#f1c40f", Orange = "#f39c12",
                                  Carrot = "#e67e22", Pumpkin = "#d35400", Alizarin = "#e74c3c",
                                  Pomegranate = "#c0392b", Clouds = "#ecf0f1", Silver = "#bdc3c7", Concrete = "#95a5a6",
                                  Asbestos = "#7f8c8d";
}

}  // namespace Brennik
