#pragma once

#include <span>
#include <string_view>

#include "dsp.h"
#include "recipe.h"

namespace Brennik::Bake {

/// Whether `Speak` knows how to say this letter.
bool IsSpeakable(char letter);

/// Says nonsense words along a pitch contour, one frequency a sample, with a chain of formant resonators
/// (Klatt, "Software for a Cascade/Parallel Formant Synthesizer", 1980).
Signal Speak(std::string_view words, std::span<const float> pitch, const Layer& speaker, Dice& dice);

}  // namespace Brennik::Bake
