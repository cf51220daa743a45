#pragma once

#include <vector>

#include "bake/sprites/sprite_art.h"

namespace Brennik::Bake {

/// One picture of an atlas.
struct AtlasPage {
    glm::ivec2 size{0};
    std::vector<glm::u8vec4> pixels;
};

/// Packs sprites onto pages and notes in each one's entry where it lies.
std::vector<AtlasPage> PackAtlas(std::vector<SpriteArt>& sprites);

}  // namespace Brennik::Bake
