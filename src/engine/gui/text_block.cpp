/*
 * Parses a rich text, breaks it into lines and paints it glyph by glyph into an ImGui window. The
 * breaking happens once, in the constructor, which keeps each line as an index range with its
 * measured size; `Draw` then only aligns and paints those ranges. Both measure through `SizeOf`
 * and `Advance`, which reads ImGui's current font, so that font must be set before a block is
 * built.
 */
#include "engine/gui/text_block.h"

#include <imgui/imgui.h>

#include "engine/core/unicode.h"

namespace Brennik::Engine::Gui {
namespace {

ImWchar GlyphOf(const RichCharacter& character) { return character.code > 0xFFFF ? '?' : ImWchar(character.code); }

void DrawCharacter(const RichCharacter& character, Vec2 corner, float size, float alpha) {
    ImDrawList& list = *ImGui::GetWindowDrawList();
    const int first = list.VtxBuffer.Size;
    const Color color = character.style.color.value_or(Color::White);
    // The text's own alpha is multiplied in here, so the coloured strikes pass an ink of alpha 1
    // lest it count twice.
    const auto strike = [&](Vec2 at, Color ink) {
        const ImU32 packed = ImGui::ColorConvertFloat4ToU32({ink.r, ink.g, ink.b, color.a * ink.a * alpha});
        ImGui::GetFont()->RenderChar(&list, size, {at.x, at.y}, packed, GlyphOf(character));
    };
    // The shadow keeps a bare label readable over the sky.
    strike(corner + std::max(1.0f, size / 16), Color::Black.WithAlpha(0.6f));
    strike(corner, color.WithAlpha(1));
    if (character.style.bold) strike(corner + Vec2(std::max(1.0f, size / 24), 0), color.WithAlpha(1));
    // Slants every vertex added since `first`, shadow and bold copy included. At size 20 a vertex
    // at the corner's height moves right by 12 * 0.22 = 2.64 pixels.
    for (int i = first; character.style.italic && i < list.VtxBuffer.Size; ++i) {
        list.VtxBuffer[i].pos.x += (corner.y + size * 0.6f - list.VtxBuffer[i].pos.y) * 0.22f;
    }
}

}  // namespace

TextBlock::TextBlock(std::string_view text, float fontSize, float maxWidth)
    : characters(ParseRichText(text)), fontSize(fontSize) {
    // `BreakLine` takes at least one character, so this ends. An empty text has no lines and a
    // size of zero.
    for (size_t begin = 0; begin < characters.size(); begin = lines.back().end) {
        lines.push_back(BreakLine(begin, maxWidth));
        size = {std::max(size.x, lines.back().size.x), size.y + lines.back().size.y};
    }
}

float TextBlock::SizeOf(const RichCharacter& character) const {
    // A font size is an em, and the library's is the height of a line.
    constexpr float lineHeight = 1.25f;
    return character.style.size.value_or(fontSize) * character.style.scale * lineHeight;
}

float TextBlock::Advance(const RichCharacter& character) const {
    const ImFont& font = *ImGui::GetFont();
    return character.code == '\n' ? 0 : font.GetCharAdvance(GlyphOf(character)) * SizeOf(character) / font.FontSize;
}

TextBlock::Line TextBlock::BreakLine(size_t begin, float maxWidth) const {
    Line line{begin, begin};
    std::optional<Line> toLastSpace;
    while (line.end < characters.size()) {
        const RichCharacter& character = characters[line.end];
        const float width = line.size.x + Advance(character);
        // With 10-pixel characters and a `maxWidth` of 50, "abc defg" overflows at 'e' and goes
        // back to "abc ". A word without a space before it is split where it overflows.
        if (width > maxWidth + 1 && line.end > begin) return toLastSpace.value_or(line);
        line = {begin, line.end + 1, {width, std::max(line.size.y, SizeOf(character))}};
        if (character.code == '\n') break;
        if (character.code == ' ') toLastSpace = line;
    }
    return line;
}

void TextBlock::Draw(Rect rect, Vec2 align, float alpha) const {
    float top = rect.min.y + (rect.Size().y - size.y) * align.y;
    for (const Line& line : lines) {
        float x = rect.min.x + (rect.Size().x - line.size.x) * align.x;
        const bool visible = ImGui::IsRectVisible({x, top}, {x + line.size.x, top + line.size.y});
        for (size_t i = line.begin; visible && i < line.end; ++i) {
            const float height = SizeOf(characters[i]);
            // Characters of different heights share a baseline: in a line of 40, one of 20 starts
            // 16 lower, and 0.8 of both heights ends at 32.
            constexpr float baseline = 0.8f;
            if (characters[i].code != '\n')
                DrawCharacter(characters[i], {x, top + (line.size.y - height) * baseline}, height, alpha);
            x += Advance(characters[i]);
        }
        top += line.size.y;
    }
}

std::string TextBlock::PlainText() const {
    std::u32string codes;
    for (const RichCharacter& character : characters) codes += character.code;
    return Unicode::Encode(codes);
}

}  // namespace Brennik::Engine::Gui
