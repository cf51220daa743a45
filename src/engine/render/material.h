#pragma once

#include "engine/render/texture.h"

namespace Brennik::Engine {

/// `Gummy` shines as far as the shape's own gloss says, `Matte` never; the last two ignore the light.
ENUMERATION(Shading, Gummy, Matte, Unlit, Additive)

/// How the surface of a model answers the light.
class Material : public Asset {
public:
    /// "materials/gummy", for whatever names no other.
    static const Material& Default();

    Shading shading = Shading::Gummy;
    Color color;          // multiplies, like a renderer's tint
    float gloss = 0;      // the least that any part has
    float glow = 0;       // the least that any part has
    float hueSweep = 0;   // degrees by which the hue of what can be painted turns from the top to the bottom
    float haze = 1;       // how much of the sky's haze it takes
    Ref<Texture> matcap;  // on a ball: highlights in red, inner glow in green, rim light in blue
    Ref<Texture> colors;  // the atlas that a model's texture offset points into; with none, shapes keep their colours

    REFLECT(Material, Asset, shading, color, gloss, glow, hueSweep, haze, matcap, colors)
};

}  // namespace Brennik::Engine
