#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "dsp.h"

namespace Brennik::Bake {

/// A tune as the sound font played it.
struct Performance {
    Channels sound;  // stereo, with the last notes ringing on
    size_t length;   // in samples, to the end of the last beat
};

/// The tune with that title in a book of ABC tunes.
std::optional<std::string> FindTune(std::string_view book, std::string_view title);

/// Plays one ABC tune; throws with abc2midi's words when the score is wrong.
Performance Perform(const std::string& tune);

}  // namespace Brennik::Bake
