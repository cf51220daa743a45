#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/sound_bank.h"
#include "recipe.h"

namespace Brennik::Bake {

/// One entry of a file of recipes: how the sound is played, and how it is made.
struct SoundSource {
    SoundGroup group;
    Recipe recipe;
    std::string where;
};

/// Gives the text of a book of ABC tunes by its name; none when there is no such book.
using ScoreFinder = std::function<std::optional<std::string>(const std::string& name)>;

/// Reads a file of recipes, with the parts and scores that they name worked in. Throws a `ContentError`.
std::vector<SoundSource> ReadRecipes(const Node& file, const Node& parts, const ScoreFinder& findScore);

}  // namespace Brennik::Bake
