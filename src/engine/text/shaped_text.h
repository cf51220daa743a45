#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/text/font.h"
#include "engine/text/rich_text.h"

namespace Brennik::Engine {

/// A text turned into glyphs with the places where its lines may break: all that doesn't depend on size or width.
class ShapedText {
public:
    /// The width of an inline sprite, in ems.
    static constexpr float SpriteAdvance = 1.12f;

    struct Glyph : ShapedGlyph {
        Font* font = nullptr;  // none for a sprite or a line feed
        uint8_t level = 0;     // odd where the script runs from right to left
        bool mayStartLine = false;
    };

    ShapedText() = default;
    explicit ShapedText(std::string_view text, bool readTags = true);

    const std::vector<RichCharacter>& Characters() const { return characters; }
    /// In reading order.
    const std::vector<Glyph>& Glyphs() const { return glyphs; }
    int WordCount() const;
    /// The first `count` characters as UTF-8, without tags and sprites.
    std::string PlainText(size_t count = std::string::npos) const;

private:
    std::vector<RichCharacter> characters;
    std::vector<Glyph> glyphs;
};

}  // namespace Brennik::Engine
