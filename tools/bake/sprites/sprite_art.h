#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/canvas/drawing/atlas_index.h"

namespace Brennik::Bake {

/// A sprite drawn into pixels, not yet packed.
struct SpriteArt {
    Engine::AtlasEntry entry;
    glm::ivec2 size{0};
    std::vector<glm::u8vec4> pixels;  // premultiplied, top row first
};

/// Draws each `<symbol>` of an SVG file as a sprite named by its id, or the whole file if it has none.
std::vector<SpriteArt> DrawSheet(const std::filesystem::path& file);

/// Draws a Font Awesome icon, white with an outline.
SpriteArt DrawGlyphIcon(const std::string& name, const std::string& icon);

/// Draws a 4:3 flag with round corners and an outline.
SpriteArt DrawFlag(const std::string& name, const std::filesystem::path& file);

}  // namespace Brennik::Bake
