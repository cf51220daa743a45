/*
 * Reads UTF-8 into a flat list of characters, each with a full copy of the style in force.
 * ParseRichText walks the bytes and offers whatever stands in angle brackets to TagReader, which
 * changes its current style or appends a line feed or sprite to the same list. What TagReader
 * refuses is decoded as ordinary text.
 */
#include "engine/text/rich_text.h"

#include <unicode/utf8.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>

namespace Brennik::Engine {
namespace {

// The closing bracket is sought only this far, so a stray `<` costs a short look ahead, not a scan
// of the whole text.
constexpr size_t LongestTag = 48;
constexpr float LargestSize = 2000.0f;

// Empty if the key is missing, no number follows it or the number is out of range. What follows
// the number is ignored, so `150%` gives 150.
std::optional<float> NumberAfter(std::string_view tag, std::string_view key) {
    const size_t at = tag.find(key);
    float number = 0.0f;
    if (at == std::string_view::npos) return std::nullopt;
    if (std::from_chars(tag.data() + at + key.size(), tag.data() + tag.size(), number).ec != std::errc{}) {
        return std::nullopt;
    }
    return number >= 0.0f && number <= LargestSize ? std::optional(number) : std::nullopt;
}

/// Follows the open tags while a text is read.
class TagReader {
public:
    explicit TagReader(std::vector<RichCharacter>& characters) : characters(characters) {}

    const CharacterStyle& Style() const { return style; }

    /// Acts on what stands between two angle brackets; false if that is no tag.
    bool Read(std::string tag) {
        // With quotes gone and letters lowered, `<Color="Red">` reads as `color=red`.
        std::erase(tag, '"');
        for (char& letter : tag) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));

        if (tag == "b" || tag == "/b") {
            style.bold = tag == "b";
        } else if (tag == "i" || tag == "/i") {
            style.italic = tag == "i";
        } else if (tag == "br") {
            characters.push_back({U'\n', style});
        } else if (tag == "/color") {
            // The stack holds whole styles, but only the colour is taken back, so bold or a size
            // changed in between stays as it is.
            style.color = Pop(outerColors).color;
        } else if (tag == "/size") {
            const CharacterStyle outer = Pop(outerSizes);
            style.scale = outer.scale;
            style.size = outer.size;
        } else {
            return ReadColor(tag) || ReadSize(tag) || ReadSprite(tag);
        }
        return true;
    }

private:
    static CharacterStyle Pop(std::vector<CharacterStyle>& stack) {
        // A closing tag without an opening one falls back to the defaults.
        if (stack.empty()) return {};
        const CharacterStyle top = stack.back();
        stack.pop_back();
        return top;
    }

    bool ReadColor(std::string_view tag) {
        constexpr std::string_view Key = "color=";
        const auto color = tag.starts_with(Key) ? Color::Parse(tag.substr(Key.size())) : std::nullopt;
        if (!color) return false;
        outerColors.push_back(style);
        style.color = color;
        return true;
    }

    bool ReadSize(std::string_view tag) {
        const auto size = tag.starts_with("size=") ? NumberAfter(tag, "=") : std::nullopt;
        if (!size) return false;
        // Pushed only once the number has proved good, since a refused tag becomes text and must
        // leave the stack alone.
        outerSizes.push_back(style);
        const bool relative = tag.ends_with('%');
        // A percentage refers to the label's size, not to the enclosing tag: 50% within 150% gives
        // a scale of 0.5. It also clears an absolute size, which would otherwise win.
        style.scale = relative ? *size / 100.0f : 1.0f;
        style.size = relative ? std::nullopt : size;
        return true;
    }

    bool ReadSprite(std::string_view tag) {
        const auto index = tag.starts_with("sprite ") ? NumberAfter(tag, "index=") : std::nullopt;
        if (!index) return false;
        characters.push_back(
            {RichCharacter::SpriteCode, style, static_cast<int>(*index), NumberAfter(tag, "tint=") == 1.0f});
        return true;
    }

    std::vector<RichCharacter>& characters;
    CharacterStyle style;
    std::vector<CharacterStyle> outerColors;
    std::vector<CharacterStyle> outerSizes;
};

}  // namespace

std::vector<RichCharacter> ParseRichText(std::string_view text, bool readTags) {
    std::vector<RichCharacter> characters;
    TagReader tags(characters);
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    for (size_t at = 0; at < text.size();) {
        if (readTags && text[at] == '<') {
            const size_t length = text.substr(at + 1, LongestTag).find('>');
            if (length != std::string_view::npos && tags.Read(std::string(text.substr(at + 1, length)))) {
                // The two brackets count too: `<b>` has a length of 1 and takes 3 bytes.
                at += length + 2;
                continue;
            }
        }
        UChar32 code = 0;
        U8_NEXT_OR_FFFD(bytes, at, text.size(), code);
        if (code == '\t') code = ' ';
        // Other control characters are dropped, so a carriage return before a line feed leaves no
        // trace.
        if (code >= ' ' || code == '\n') characters.push_back({static_cast<char32_t>(code), tags.Style()});
    }
    return characters;
}

}  // namespace Brennik::Engine
