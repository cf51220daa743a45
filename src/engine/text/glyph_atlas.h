#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/math.h"

namespace Brennik::Engine {

class Font;
class GpuTexture;

/// Where a glyph's distance field lies around its pen, in ems, and on its page.
struct GlyphCell {
    const GpuTexture* page = nullptr;  // none for a blank
    Vec2 min{0.0f}, max{0.0f};
    Vec2 uvMin{0.0f}, uvMax{0.0f};
};

/// Distance fields of the glyphs drawn so far: one field serves every size, outline and shadow.
class GlyphAtlas {
public:
    /// How far a field reaches to each side of the glyph's edge, in ems. It reads 0.5 on the edge and 0 this far out.
    static constexpr float Reach = 0.1875f;

    GlyphAtlas();
    ~GlyphAtlas();

    const GlyphCell& Cell(Font& font, uint32_t glyph);

private:
    GlyphCell Add(Font& font, uint32_t glyph);
    glm::ivec2 Reserve(glm::ivec2 size);

    std::map<std::pair<const Font*, uint32_t>, GlyphCell> cells;
    std::vector<std::unique_ptr<GpuTexture>> pages;
    glm::ivec2 cursor{0};
    int shelfHeight = 0;
};

}  // namespace Brennik::Engine
