#pragma once

#include "dsp.h"
#include "recipe.h"

namespace Brennik::Bake {

/// One finished take of a recipe.
struct Take {
    Channels sound;
    float length;  // seconds; for a score, up to its last beat and without the ringing after it
};

/// Renders take number `take`; the same recipe and number always give the same samples.
Take Synthesise(const Recipe& recipe, int take);

}  // namespace Brennik::Bake
