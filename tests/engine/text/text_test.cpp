/*
 * Follows text from its source to placed glyphs: tags become styled characters, ShapedText turns
 * characters into glyphs, and TextLayout places the glyphs in lines. LinesOf goes the way back,
 * from placed glyphs to characters, so lines can be compared as strings. Tight widths come from
 * WidthOf, which measures unwrapped text, so they fit whatever font is in use. A last test checks
 * the distances worked out from a coverage bitmap.
 */
#include <gtest/gtest.h>

#include "engine/text/distance_field.h"
#include "engine/text/text_layout.h"

namespace Brennik {
namespace {

/// Each line's characters from left to right.
std::vector<std::u32string> LinesOf(const ShapedText& text, const TextLayout& layout) {
    std::vector<std::u32string> lines;
    for (const TextLayout::Line& line : layout.Lines()) {
        lines.emplace_back();
        for (const auto& placed : line.glyphs)
            lines.back() += text.Characters()[text.Glyphs()[placed.glyph].character].code;
    }
    return lines;
}

float WidthOf(std::string_view text) { return TextLayout(ShapedText(text), {}).Size().x; }

TEST(RichText, KeepsWhatIsNoTagAndSurvivesBrokenInput) {
    const std::pair<const char*, const char*> cases[] = {
        {"<b>bold</B> <COLOR=#FF0000>red", "bold red"},
        {"a<br>b", "a\nb"},
        {"1 < 2 > 0 <nothing>", "1 < 2 > 0 <nothing>"},
        {"</color></size>x<size=", "x<size="},
        {"<size=nan><size=-4><sprite index=>", "<size=nan><size=-4><sprite index=>"},
        {"a\xff\xc3", "a\uFFFD\uFFFD"},
        {"", ""},
    };
    // Unknown or malformed tags stay as text, closing tags with nothing to close vanish, and each
    // invalid byte becomes one U+FFFD.
    for (const auto& [source, plain] : cases) EXPECT_EQ(ShapedText(source).PlainText(), plain);
    EXPECT_EQ(ShapedText("<b>x", false).PlainText(), "<b>x");
}

TEST(RichText, TagsNestAndSurviveUpperCasing) {
    const auto characters = ParseRichText("<color=#f00>a<COLOR=#00F>b</color>c</color><SPRITE INDEX=5 TINT=1>");
    ASSERT_EQ(characters.size(), 4u);
    EXPECT_EQ(characters[1].style.color, Color::Blue);
    // Closing the inner colour brings back the outer red, not the default.
    EXPECT_EQ(characters[2].style.color, Color::Red);
    EXPECT_EQ(characters[3].style.color, std::nullopt);
    EXPECT_EQ(characters[3].sprite, 5);
    EXPECT_TRUE(characters[3].tinted);
}

TEST(ShapedText, FindsAGlyphForEveryScript) {
    const ShapedText text("Åäö ß ç 日本語 Привет 한글 ไทย مرحبا");
    // Glyph 0 is the one a font shows for a character it lacks.
    for (const ShapedText::Glyph& glyph : text.Glyphs()) EXPECT_NE(glyph.id, 0u) << "character " << glyph.character;
    EXPECT_EQ(text.WordCount(), 8);
}

TEST(TextLayout, BreaksLinesWhereReadersExpect) {
    const auto lines = [](std::string_view source, float width) {
        const ShapedText text(source);
        return LinesOf(text, TextLayout(text, {.wrapWidth = width}));
    };
    using Lines = std::vector<std::u32string>;
    // The width has room for the "g", yet the line breaks at the gap before the word, and both
    // spaces vanish there.
    EXPECT_EQ(lines("draw your  gun", WidthOf("draw your g")), (Lines{U"draw your", U"gun"}));
    EXPECT_EQ(lines("a\n\nb", 1000), (Lines{U"a", U"", U"b"}));
    EXPECT_EQ(lines("won <sprite index=5>50", WidthOf("won <sprite index=5>5")), (Lines{U"won", U"\uFFFC50"}));
    EXPECT_EQ(lines("", 1000), Lines{U""});
    // With no room at all a line still takes one character, so the layout always gets to the end
    // of the text.
    EXPECT_EQ(lines(" abc", 0), (Lines{U" ", U"a", U"b", U"c"}));
    // Hebrew runs from right to left, so its letters come out reversed when listed from left to
    // right.
    EXPECT_EQ(lines("a אבג b", 1000), (Lines{U"a גבא b"}));
}

TEST(TextLayout, ShrinksRatherThanSplitAWord) {
    const ShapedText text("Meisterschaft jetzt");
    const Vec2 room(WidthOf("Meisterschaft") * 0.8f, 500);
    const TextLayout shrunk = TextLayout::Shrunk(text, {.wrapWidth = room.x}, 10, room);
    EXPECT_EQ(shrunk.Lines().size(), 2u);
    // The longer word has 80% of the width it needs at the default size, so the size has to fall
    // to about 0.8 of that.
    EXPECT_NEAR(shrunk.FontSize(), TextFormat{}.size * 0.8f, 0.6f);
    // Here the size may not go below 45, so the text is still too big for the room.
    EXPECT_FALSE(TextLayout::Shrunk(text, {.wrapWidth = room.x}, 45, room).Fits(room));
}

TEST(DistanceField, MeasuresStraightLinesOutsideAndInside) {
    constexpr int Size = 21;
    std::vector<uint8_t> coverage(Size * Size);
    for (int y = 0; y < 7; ++y) std::fill_n(&coverage[y * Size], 7, 255);
    const std::vector<float> distances = SignedDistances(coverage, {Size, Size});
    // Row 10, column 9 lies 4 down and 3 across from the filled corner pixel at (6, 6), and the
    // diagonal of 3 and 4 is 5.
    EXPECT_FLOAT_EQ(distances[(6 + 4) * Size + 6 + 3], 5);
    // Inside the square the sign is negative: from column 4 the nearest empty column is 7, three
    // away.
    EXPECT_FLOAT_EQ(distances[2 * Size + 4], -3);
}

}  // namespace
}  // namespace Brennik
