#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/color.h"

namespace Brennik::Engine {

/// What the tags around a character ask of it.
struct CharacterStyle {
    std::optional<Color> color;
    float scale = 1.0f;         // <size=150%>
    std::optional<float> size;  // <size=40>, in the label's units
    bool bold = false;
    bool italic = false;
};

/// One character of a text, or one inline sprite.
struct RichCharacter {
    static constexpr char32_t SpriteCode = 0xFFFC;

    char32_t code = 0;
    CharacterStyle style;
    int sprite = -1;
    bool tinted = false;
};

/// Reads UTF-8 with `<b>`, `<i>`, `<color=>`, `<size=>`, `<br>` and `<sprite index= tint=>` in any letter case.
/// Whatever else stands in angle brackets is text, and a broken byte becomes the replacement character.
std::vector<RichCharacter> ParseRichText(std::string_view text, bool readTags = true);

}  // namespace Brennik::Engine
