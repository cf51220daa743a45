/*
 * Breaks shaped text into lines and places each glyph from left to right. The constructor fills
 * lines greedily in reading order and passes each range to AddLine, which reorders it for display
 * and adds to the total size. Shrunk repeats the whole layout at different font sizes until Fits
 * is satisfied closely enough.
 */
#include "engine/text/text_layout.h"

#include <unicode/ubidi.h>

#include <algorithm>
#include <utility>

namespace Brennik::Engine {
namespace {

constexpr float Tolerance = 0.01f;
/// The air above and below the letters, in ems, which may stick out of a box unnoticed.
constexpr float Leading = 0.25f;

const RichCharacter& CharacterOf(const ShapedText& text, size_t glyph) {
    return text.Characters()[text.Glyphs()[glyph].character];
}

// A size given in absolute units ignores the format, so it doesn't shrink with the rest.
float SizeOf(const ShapedText& text, const TextFormat& format, size_t glyph) {
    const CharacterStyle& style = CharacterOf(text, glyph).style;
    return style.size.value_or(format.size * style.scale);
}

float AdvanceOf(const ShapedText& text, const TextFormat& format, size_t glyph) {
    const ShapedText::Glyph& shaped = text.Glyphs()[glyph];
    // Joined scripts and accents must not be pulled apart.
    const bool spaced = shaped.font == &Font::Main() && shaped.advance > 0.0f;
    const float gap = CharacterOf(text, glyph).code == U' ' ? format.wordSpacing : 0.0f;
    // An advance of 0.5 with 0.1 of letter spacing at size 40 gives 24.
    return (shaped.advance + gap + (spaced ? format.letterSpacing : 0.0f)) * SizeOf(text, format, glyph);
}

}  // namespace

TextLayout::TextLayout(const ShapedText& text, const TextFormat& format) : fontSize(format.size) {
    const auto& glyphs = text.Glyphs();
    size_t first = 0;
    // May lie before `first` after a line feed, which then counts as no chance at all.
    size_t lastChance = 0;
    float width = 0.0f;
    for (size_t at = 0; at < glyphs.size();) {
        const char32_t code = CharacterOf(text, at).code;
        if (glyphs[at].mayStartLine) lastChance = at;
        width += AdvanceOf(text, format, at);
        if (code == U'\n') {
            // The line feed belongs to no line, and one at the end of the text leaves an empty
            // last line.
            AddLine(text, format, first, at++);
        } else if (code != U' ' && at > first && width > format.wrapWidth + Tolerance) {
            splitsWord |= lastChance <= first;
            // With a wrap width of 10, letters 3 wide and a space of 1, `ab cd` overflows at `d`
            // with 13. It goes back to `c`, the space is trimmed from the line's end, and `c` is
            // measured again on the next line.
            if (lastChance > first) at = lastChance;
            while (at > first + 1 && CharacterOf(text, at - 1).code == U' ') --at;
            AddLine(text, format, first, at);
            while (CharacterOf(text, at).code == U' ') ++at;
        } else {
            ++at;
            continue;
        }
        first = at;
        width = 0.0f;
    }
    AddLine(text, format, first, glyphs.size());
    if (glyphs.empty()) size = Vec2(0);
}

// Halves the range between a size that is too large and the best so far: from 40 and 20 it takes
// six trials to come within 0.5. If nothing fits, the result is the layout at `minSize`.
TextLayout TextLayout::Shrunk(const ShapedText& text, TextFormat format, float minSize, Vec2 room) {
    TextLayout best(text, format);
    if (minSize >= format.size || best.Fits(room)) return best;

    float tooLarge = std::exchange(format.size, minSize);
    best = TextLayout(text, format);
    while (tooLarge - best.fontSize > 0.5f) {
        format.size = (best.fontSize + tooLarge) / 2.0f;
        if (TextLayout trial(text, format); trial.Fits(room)) {
            best = std::move(trial);
        } else {
            tooLarge = format.size;
        }
    }
    return best;
}

bool TextLayout::Fits(Vec2 room) const {
    // At size 40 a height of 100 still fits into 90.
    return !splitsWord && size.x <= room.x + Tolerance && size.y - Leading * fontSize <= room.y + Tolerance;
}

void TextLayout::AddLine(const ShapedText& text, const TextFormat& format, size_t first, size_t end) {
    std::vector<UBiDiLevel> levels;
    for (size_t glyph = first; glyph < end; ++glyph) levels.push_back(text.Glyphs()[glyph].level);
    std::vector<int32_t> leftToRight(levels.size());
    // Yields, for each place from the left, the index of its glyph within the line. It can only
    // run on finished lines, as the order depends on where they break.
    ubidi_reorderVisual(levels.data(), static_cast<int32_t>(levels.size()), leftToRight.data());

    Line& line = lines.emplace_back();
    // An empty line has no glyphs to take its height from.
    float largest = first == end ? format.size : 0.0f;
    for (const int32_t index : leftToRight) {
        const size_t glyph = first + index;
        line.glyphs.push_back({static_cast<uint32_t>(glyph), line.width, SizeOf(text, format, glyph)});
        line.width += AdvanceOf(text, format, glyph);
        largest = std::max(largest, line.glyphs.back().size);
    }
    static const float capHeight = Font::Main().CapHeight();
    line.height = largest * format.lineSpacing;
    // Centres the capitals in the line: with a height of 48, size 40 and a cap height of 0.7 they
    // take 28, so the baseline lies 38 below the top, with 10 free on either side.
    line.baseline = size.y + (line.height + largest * capHeight) / 2.0f;
    size = {std::max(size.x, line.width), size.y + line.height};
}

}  // namespace Brennik::Engine
