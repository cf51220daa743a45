#pragma once

#include <limits>
#include <vector>

#include "engine/text/shaped_text.h"

namespace Brennik::Engine {

/// The measures that a text is set with.
struct TextFormat {
    static constexpr float Unlimited = std::numeric_limits<float>::infinity();

    float size = 48.0f;           // of an em
    float wrapWidth = Unlimited;  // lines break to stay within it
    float lineSpacing = 1.15f;    // in ems
    float letterSpacing = 0.0f;   // in ems
    float wordSpacing = 0.0f;     // in ems
};

/// A shaped text broken into lines. Capitals stand in the middle of their line, so centred text looks centred.
class TextLayout {
public:
    struct PlacedGlyph {
        uint32_t glyph;  // index into the shaped text's glyphs
        float x;         // from the line's left end
        float size;
    };

    struct Line {
        std::vector<PlacedGlyph> glyphs;
        float width = 0.0f;
        float height = 0.0f;
        float baseline = 0.0f;  // down from the text's top
    };

    TextLayout() = default;
    TextLayout(const ShapedText& text, const TextFormat& format);

    /// Sets the text at the largest size from `format`'s down to `minSize` at which it fits into `room`.
    static TextLayout Shrunk(const ShapedText& text, TextFormat format, float minSize, Vec2 room);

    /// At least one, though an empty text has no size.
    const std::vector<Line>& Lines() const { return lines; }
    Vec2 Size() const { return size; }
    float FontSize() const { return fontSize; }
    /// Whether it stays inside `room` with every word whole.
    bool Fits(Vec2 room) const;

private:
    void AddLine(const ShapedText& text, const TextFormat& format, size_t first, size_t end);

    std::vector<Line> lines;
    Vec2 size{0.0f};
    float fontSize = 0.0f;
    bool splitsWord = false;
};

}  // namespace Brennik::Engine
