#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace Brennik::Engine {

/// A glyph as the shaper sets it, in ems.
struct ShapedGlyph {
    uint32_t id = 0;
    uint32_t character = 0;  // index of the first character that it shows
    float advance = 0.0f;
    Vec2 offset{0.0f};
};

/// How much of each pixel a glyph covers, top row first.
struct GlyphBitmap {
    glm::ivec2 size{0};
    glm::ivec2 topLeft{0};  // from the pen, y up
    std::vector<uint8_t> coverage;
};

/// One font file: shapes runs of text and rasterises glyphs.
class Font {
public:
    /// The game's typeface.
    static Font& Main();
    /// The first font that has the character, or the main one if none has.
    static Font& For(char32_t code);

    explicit Font(const std::filesystem::path& file);
    ~Font();

    bool Has(char32_t code) const;
    /// In ems.
    float CapHeight() const;
    /// The glyphs of `count` characters from `first`, in reading order.
    std::vector<ShapedGlyph> Shape(std::span<const char32_t> text, size_t first, size_t count, bool rightToLeft) const;
    GlyphBitmap Rasterise(uint32_t glyph, int pixelsPerEm);

private:
    struct Faces;
    std::unique_ptr<Faces> faces;
};

}  // namespace Brennik::Engine
