#include "bake/sprites/atlas_packer.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include <glm/common.hpp>

namespace Brennik::Bake {
namespace {

constexpr int PageSize = 2048;
/// A page is loaded and let go as a whole, so only a tall sprite makes it higher than this.
constexpr int UsualPageHeight = 640;
/// Sprites lie on a grid this coarse with a gutter this wide, so that they stay apart down to an eighth of their size.
constexpr int Gutter = 8;

glm::ivec2 CellOf(const SpriteArt& art) { return (art.size + 3 * Gutter - 1) / Gutter * Gutter; }

/// The gutter repeats the sprite's edge, so that stretched and tiled sprites show no seams.
void Paste(const SpriteArt& art, glm::ivec2 corner, AtlasPage& page) {
    const glm::ivec2 cell = CellOf(art);
    for (int y = 0; y < cell.y; ++y) {
        for (int x = 0; x < cell.x; ++x) {
            const glm::ivec2 source = glm::clamp(glm::ivec2(x, y) - Gutter, glm::ivec2(0), art.size - 1);
            page.pixels[(corner.y + y) * page.size.x + corner.x + x] = art.pixels[source.y * art.size.x + source.x];
        }
    }
}

}  // namespace

std::vector<AtlasPage> PackAtlas(std::vector<SpriteArt>& sprites) {
    std::ranges::sort(sprites, {}, [](const SpriteArt& art) { return std::pair(-art.size.y, art.entry.name); });

    std::vector<AtlasPage> pages;
    std::vector<glm::ivec2> corners;
    glm::ivec2 cursor{0};
    for (SpriteArt& art : sprites) {
        const glm::ivec2 cell = CellOf(art);
        if (std::max(cell.x, cell.y) > PageSize) {
            throw std::runtime_error(
                fmt::format("The sprite \"{}\" is larger than an atlas page of {} pixels; "
                            "give it a smaller data-scale.",
                            art.entry.name, PageSize));
        }
        if (cursor.x + cell.x > PageSize) cursor = {0, pages.back().size.y};
        if (pages.empty() || (cursor.y > 0 && cursor.y + cell.y > UsualPageHeight)) {
            pages.emplace_back();
            cursor = {0, 0};
        }
        art.entry.page = static_cast<int>(pages.size()) - 1;
        pages.back().size = glm::max(pages.back().size, cursor + cell);
        corners.emplace_back(std::exchange(cursor.x, cursor.x + cell.x), cursor.y);
    }

    for (AtlasPage& page : pages) page.pixels.assign(static_cast<size_t>(page.size.x) * page.size.y, glm::u8vec4(0));
    for (size_t i = 0; i < sprites.size(); ++i) {
        SpriteArt& art = sprites[i];
        AtlasPage& page = pages[art.entry.page];
        Paste(art, corners[i], page);
        art.entry.uvTopLeft = glm::vec2(corners[i] + Gutter) / glm::vec2(page.size);
        art.entry.uvBottomRight = glm::vec2(corners[i] + Gutter + art.size) / glm::vec2(page.size);
    }
    return pages;
}

}  // namespace Brennik::Bake
